#pragma once

// Panel 4 of the message window: every setting of the current report object
// but its font. Each entry is stored when its control is left or clicked.

#include "designer.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Objektpanel : public QWidget {
    Q_OBJECT
  public:
    explicit Objektpanel(Designer& d, QWidget* parent = nullptr);

    // Fills the panel for the current object and lays it out for its kind.
    void ObjektPanelOeffnen();

    // The canvas shows what changed; after every stored value, so that the
    // history takes it as a step.
    std::function<void()> neuZeichnen;
    // "Imporieren...": the file chooser in mode "bmp".
    std::function<void()> grafikWaehlen;
    // "Schrift..." and "Zurück".
    std::function<void()> schrift;
    std::function<void()> zurueck;

    std::array<QGroupBox*, 2> frmObjekte{};
    std::array<QGroupBox*, 5> frmObjOptionen{};
    std::array<QLabel*, 4> lblObj{};
    std::array<QLineEdit*, 4> txtObj{};
    std::array<QRadioButton*, 2> optObj{};
    std::array<QCheckBox*, 2> chkObj{};
    std::array<QComboBox*, 3> cboObjAusrichten{};
    std::array<QLineEdit*, 4> txtObjProzent{};
    QComboBox* cboObjFelder = nullptr;
    QLineEdit* txtObjZusatz = nullptr;
    std::array<QLineEdit*, 3> txtObjStandard{}; // 1 and 2 are used
    QLineEdit* txtObjGrafik = nullptr;
    QPushButton* cmdObjGrafik = nullptr;
    QComboBox* cboObjFarbe = nullptr;
    QCheckBox* chkObjColor = nullptr;
    QLabel* lblObjGroesse = nullptr;
    std::array<QPushButton*, 2> cmdObj{}; // "Zurück", "Schrift..."

  private:
    void Bauen();
    void OptionenBauen();
    void Verbinden();
    void Anordnen(int art);

    Designer& m_d;
    std::array<QString, 4> m_zuletzt; // the text of txtObj(j) last shown or stored
    bool m_fuellen = false;
};
