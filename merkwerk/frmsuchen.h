#pragma once

#include "merkwerk/suchen/suchlauf.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Hauptfenster;

// The search dialog: takes the search text (and the replacement), the
// compare mode, direction, card range and fields, and starts the search run
// (Suchlauf) with them, which shows its finds through this dialog. It stays
// open beside the main window without blocking it and hides itself when the
// main window is activated.
class frmSuchen : public QWidget, private Suchanzeige {
    Q_OBJECT
  public:
    explicit frmSuchen(Hauptfenster& haupt);

    // "&Suchen..." and "&Ersetzen...": opens the dialog for the field that
    // last had the focus in the main window. Runs inside the command gate.
    void Oeffnen(bool ersetzen);

    // cmdSuchen(1) "Starten": one run with the dialog's settings.
    void Starten();

    bool laeuft() const { return m_lauf.laeuft(); }
    const Suchfeld& suchfeld() const { return m_feld; }

    // The controls, named as in the dialog's design; arrays are indexed as
    // there (optVergleichen 1 to 3, optRichtung 1 and 2, optBereich 1 to 3,
    // optFelder 0 and 1, picSuchen 1 to 4, cmdSuchen 0 and 1).
    std::array<QWidget*, 5> picSuchen{};
    QLineEdit* txtSuchen = nullptr;
    QLineEdit* txtErsetzen = nullptr;
    std::array<QRadioButton*, 4> optVergleichen{};
    std::array<QRadioButton*, 3> optRichtung{};
    std::array<QRadioButton*, 4> optBereich{};
    std::array<QRadioButton*, 2> optFelder{};
    QCheckBox* chkErsetzen = nullptr;
    std::array<QPushButton*, 2> cmdSuchen{};

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void Aufbauen();
    void Anordnen();
    void Platzieren();
    void Beschriften();
    void Abbrechen();

    // Suchanzeige
    void LaufBeginnt() override;
    void Verbergen() override;
    void WiederZeigen() override;
    bool Sichtbar() const override { return isVisible(); }
    void HauptfensterAktivieren() override;
    void HauptfensterZeichnen() override;
    void FundMarkieren(const QString& feldname, const QString& mustertext) override;
    void KarteNeuLaden() override;

    Hauptfenster& m_haupt;

    // Kept for the program run; the card range is the program's shared one.
    Vergleich m_vergleich = Vergleich::TeilDesFeldes;
    bool m_sinkend = false;

    // Reset whenever the dialog opens.
    bool m_ersetzen = false;
    bool m_alleFelder = false;
    bool m_ohneBestaetigung = false;
    Suchfeld m_feld;

    Suchlauf m_lauf;
};
