#pragma once

// The base of the programs' message windows: one window that shows one of
// its panels at a time, centred on the program's main window. Enter on a
// panel's button presses it, as in a dialog.

#include <QWidget>

#include <functional>
#include <vector>

class Panelfenster : public QWidget {
    Q_OBJECT
  public:
    explicit Panelfenster(int panels, QWidget* parent = nullptr);

    // A panel and what runs before it shows (fills it, sets the caption).
    void PanelEinsetzen(int n, QWidget* panel, std::function<void()> vorbereiten = {});
    QWidget* Panel(int n) const { return m_panels[size_t(n)]; }
    // The panel shown last; -1 before the first.
    int panel() const { return m_panel; }

    // The window it is centred on; the screen while there is none or once
    // it was hidden.
    void BezugSetzen(QWidget* fenster) { m_bezug = fenster; }

    // Hides the other panels, prepares panel n, sizes the window to it,
    // centres and shows it; returns once the window can be seen.
    void PanelAnzeigen(int n);

    // The wait notice "Vorgang in Arbeit... Bitte warten..." as a panel.
    QWidget* WartepanelBauen(const QString& name);

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

    // Where panel n shows, given the place that centres it; a panel that
    // must leave something in sight answers another.
    virtual QPoint Lage(int n, QPoint zentriert) const;
    // Whether showing a panel also gives the window the activation.
    void BeimAnzeigenAktivieren(bool ja) { m_aktivieren = ja; }

  private:
    std::vector<QWidget*> m_panels;
    std::vector<std::function<void()>> m_vorbereiten;
    QWidget* m_bezug = nullptr;
    int m_panel = -1;
    bool m_aktivieren = true;
};
