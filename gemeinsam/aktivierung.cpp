#include "aktivierung.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Whether `w` is the window or one of the windows it opened.
bool GehoertZu(const QWidget* w, const QWidget* fenster) {
    for (; w; w = w->parentWidget()) {
        if (w == fenster) return true;
    }
    return false;
}

// Watches every window of the program gaining the activation. The window
// system reports a change in two steps (this window loses the activation,
// later another one gains it), so the window hides when another one gains
// it, not when it loses it.
class Aktivierungswache : public QObject {
  public:
    Aktivierungswache(QWidget& fenster, std::function<void()> verbergen)
        : QObject(&fenster), m_fenster(fenster), m_verbergen(std::move(verbergen)) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::WindowActivate) {
            if (o == &m_fenster)
                m_warAktiv = true;
            else if (o->isWidgetType())
                Aktiviert(static_cast<QWidget*>(o));
        } else if (e->type() == QEvent::Hide && o == &m_fenster) {
            m_warAktiv = false;
        }
        return false;
    }

  private:
    void Aktiviert(QWidget* aktiv) {
        if (!aktiv->isWindow()) return;
        if (!m_warAktiv || !m_fenster.isVisible()) return;
        if (GehoertZu(aktiv, &m_fenster)) return;
        // A window it opened hands the activation back to its owner.
        const QWindow* neu = aktiv->windowHandle();
        if (neu && neu->transientParent() && neu->transientParent() == m_fenster.windowHandle())
            return;
        if (m_verbergen)
            m_verbergen();
        else
            m_fenster.hide();
    }

    QWidget& m_fenster;
    std::function<void()> m_verbergen;
    bool m_warAktiv = false; // had the activation since it last showed
};

} // namespace

void BeiAktivierungsverlustVerbergen(QWidget* fenster, std::function<void()> verbergen) {
    new Aktivierungswache(*fenster, std::move(verbergen));
}
