/*
 * Installs an event filter on a box that runs a stored action on every focus loss, except one
 * caused by a pop-up or one raised while the action is still running.
 */
#include "verlassen.h"

#include <QFocusEvent>
#include <QWidget>

namespace {

class Verlassen : public QObject {
  public:
    Verlassen(QWidget* box, std::function<void()> aktion)
        : QObject(box), m_aktion(std::move(aktion)) {
        box->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusOut && !m_laeuft &&
            static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
            // The flag stops a focus loss that the action itself causes from running it again.
            m_laeuft = true;
            m_aktion();
            m_laeuft = false;
        }
        return QObject::eventFilter(o, e);
    }

  private:
    std::function<void()> m_aktion;
    bool m_laeuft = false;
};

} // namespace

void BeimVerlassen(QWidget* box, std::function<void()> aktion) {
    // The filter is a child of the box, so Qt deletes it together with the box.
    new Verlassen(box, std::move(aktion));
}
