#pragma once

#include "gemeinsam/panelfenster.h"

class QPushButton;

// The message window: one window that shows one of seven panels at a time.
// It is the program's start window and lives as long as the program. Showing
// a panel leaves the activation where it is: the commands that want the
// keyboard on their panel take it themselves.
class frmMessages : public Panelfenster {
    Q_OBJECT
  public:
    static constexpr int PanelWarten = 0;
    static constexpr int PanelTest = 1;
    static constexpr int PanelDrucken = 2;
    static constexpr int PanelSchrift = 3;
    static constexpr int PanelInfo = 4;
    static constexpr int PanelDatei = 5;
    static constexpr int PanelBereich = 6;

    explicit frmMessages(QWidget* parent = nullptr);

    // Later parts of the program bring their panels through PanelEinsetzen;
    // a panel comes with its size in twips and what it does before it shows
    // (caption, focus). BezugSetzen names the main window once it exists.

    void PanelZeigen(int n);
    void InfoEinblenden(int n);
    // The same without waiting: the program goes on meanwhile, and a panel
    // shown in between stays.
    void InfoEinblendenNebenbei(int n);
    void Startfenster();

    QPushButton* infoOK() const { return m_infoOK; }

  protected:
    // The rating panel sits high on the screen, so that it leaves the card
    // in sight.
    QPoint Lage(int n, QPoint zentriert) const override;

  private:
    QWidget* PanelInfoBauen();

    QPushButton* m_infoOK = nullptr;
};
