#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QPushButton;

// The message window: one window that shows one of seven panels at a time.
// It is the program's start window and lives as long as the program.
class frmMessages : public QWidget {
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

    // Later parts of the program bring their panels; a panel comes with its
    // size in twips and what it does before it shows (caption, focus).
    void PanelEinsetzen(int n, QWidget* panel, std::function<void()> vorbereiten = {});
    QWidget* Panel(int n) const { return pic[n]; }

    // The window it centres over; the main window once it exists.
    void BezugSetzen(QWidget* hauptfenster) { m_bezug = hauptfenster; }

    void PanelZeigen(int n);
    void InfoEinblenden(int n);
    // The same without waiting: the program goes on meanwhile, and a panel
    // shown in between stays.
    void InfoEinblendenNebenbei(int n);
    void Startfenster();

    QPushButton* infoOK() const { return m_infoOK; }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void Zentrieren();
    QWidget* PanelWartenBauen();
    QWidget* PanelInfoBauen();

    std::array<QWidget*, 7> pic{};
    std::array<std::function<void()>, 7> m_vorbereiten{};
    QPushButton* m_infoOK = nullptr;
    QWidget* m_bezug = nullptr;
};
