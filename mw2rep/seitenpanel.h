#pragma once

// Panel 3 of the message window: sheet size, margins, printer offsets, the
// grid of cells, inner margins, separator lines, back-side order and the
// report name.

#include "designer.h"
#include "seitenwerte.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Seitenpanel : public QWidget {
    Q_OBJECT
  public:
    explicit Seitenpanel(Designer& d, QWidget* parent = nullptr);

    // Fills the panel from the report; the focus goes to the name.
    void SeitenPanelFuellen();

    // The sheet was redrawn (cells, objects) or the name changed.
    std::function<void()> neuZeichnen;
    std::function<void()> zurueck;

    std::array<QGroupBox*, 3> frmRpt{};
    QLineEdit* txtRptName = nullptr;
    std::array<QLabel*, 14> lblRpt{};
    std::array<QLineEdit*, 14> txtRpt{};
    std::array<QCheckBox*, 2> chkRpt{};
    std::array<QPushButton*, 1> cmdRpt{};

  private:
    void Pruefen(int i);
    void Anzeigen();

    Designer& m_d;
    Seitenfelder m_felder;
};
