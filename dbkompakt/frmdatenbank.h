#pragma once

// The compaction tool's one window: the path of the card file, "Start" and
// "Abbrechen". Every way out of it ends the program.

#include "dbkompakt/reorganisation.h"

#include <QDialog>

#include <functional>

class Dialoge;
class QLabel;
class QLineEdit;
class QPushButton;

class frmDatenbank : public QDialog {
    Q_OBJECT

  public:
    // `beenden` ends the program with its exit code.
    frmDatenbank(Dialoge& dialoge, std::function<void(int)> beenden, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* txtDatenbank = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdAbbrechen = nullptr;

    // How the last run went, for a closer look than the message gives.
    Reorganisation::Ergebnis ergebnis;

    void cmdStart_Click();
    void cmdAbbrechen_Click();

  protected:
    // Escape and the window's close button act as "Abbrechen".
    void reject() override;

  private:
    Dialoge& m_dialoge;
    std::function<void(int)> m_beenden;
    bool m_laeuft = false;
};
