#pragma once

#include <QMainWindow>

struct Programm;
class frmMessages;
class Statusleiste;

// The main window of the card program.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain(Programm& p, frmMessages& meldungen);

    // The start sequence after the start window shows; false when no card
    // file could be opened (the program then ends without a further word).
    bool Starten(const QString& arbeitsordner);

    // The shut-down after "Programm beenden?" was answered with Yes.
    void Beenden();

    void MeldungSetzen(const QString& text);
    void AnzahlAnzeigen();

    Statusleiste* status() const { return m_status; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void MenuesAufbauen();
    void Info();

    Programm& m_p;
    frmMessages& m_meldungen;
    Statusleiste* m_status = nullptr;
    bool m_beendet = false;
};
