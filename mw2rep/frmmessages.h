#pragma once

// The designer's message window: one window that shows one of six panels
// at a time (wait notice, font, information, page settings, object, file
// chooser). It is never modal and hides when another window of the program
// takes the activation.

#include "gemeinsam/panelfenster.h"

class QPushButton;

class frmMessages : public Panelfenster {
    Q_OBJECT
  public:
    static constexpr int PanelWarten = 0;
    static constexpr int PanelSchrift = 1;
    static constexpr int PanelInfo = 2;
    static constexpr int PanelSeite = 3;
    static constexpr int PanelObjekt = 4;
    static constexpr int PanelDatei = 5;

    explicit frmMessages(QWidget* parent = nullptr);

    void PanelZeigen(int n);
    // The wait notice centred on the screen, as at start.
    void Startfenster();

    QPushButton* infoOK = nullptr;

  private:
    QWidget* InfoBauen();
};
