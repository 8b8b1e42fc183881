/*
 * Runs a dialog-style window that owns several panels and shows one at a time. PanelEinsetzen
 * registers a panel by number and routes its buttons' key presses through eventFilter.
 * PanelAnzeigen hides the others, runs the panel's preparation callback, fixes the window to the
 * panel's size and centres it on the reference window or the screen. Lage lets subclasses shift
 * that position. The panel pointers and callbacks are two vectors, sized in the constructor and
 * indexed by the same panel number.
 */
#include "panelfenster.h"

#include "gemeinsam/twips.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

// Every n passed later must lie in 0..panels-1.
Panelfenster::Panelfenster(int panels, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_panels(size_t(panels), nullptr), m_vorbereiten(size_t(panels)) {}

QWidget* Panelfenster::WartepanelBauen(const QString& name) {
    auto* panel = new QWidget(this);
    panel->setObjectName(name);
    // At 96 dpi this is 280x60 pixels: (4200*96+720)/1440 = 280.
    TwipsSetzen(panel, 0, 0, 4200, 900);
    auto* text = new QLabel(QStringLiteral("Vorgang in Arbeit... Bitte warten..."), panel);
    text->setObjectName(QStringLiteral("lblWarten"));
    text->setAlignment(Qt::AlignCenter);
    QFont f = text->font();
    f.setBold(true);
    text->setFont(f);
    // A 120-twip margin on every side: 120+3960+120 = 4200 and 120+660+120 = 900.
    TwipsSetzen(text, 120, 120, 3960, 660);
    return panel;
}

void Panelfenster::PanelEinsetzen(int n, QWidget* panel, std::function<void()> vorbereiten) {
    // Only buttons present now get the filter; buttons added to the panel later do not.
    for (QPushButton* knopf : panel->findChildren<QPushButton*>())
        knopf->installEventFilter(this);
    panel->setParent(this);
    panel->hide();
    // Inserting at a used n replaces the pointer; the old panel stays a hidden child.
    m_panels[size_t(n)] = panel;
    m_vorbereiten[size_t(n)] = std::move(vorbereiten);
}

void Panelfenster::PanelAnzeigen(int n) {
    for (QWidget* p : m_panels) {
        if (p) p->hide();
    }
    QWidget* panel = m_panels[size_t(n)];
    // An empty slot leaves every panel hidden and m_panel unchanged.
    if (!panel) return;
    m_panel = n;
    panel->move(0, 0);
    // Panels fill themselves first: some take their height from what they show.
    if (m_vorbereiten[size_t(n)]) m_vorbereiten[size_t(n)]();
    setFixedSize(panel->size());
    // The reference window counts while it shows, and before it first shows,
    // as it is placed by then where it will appear; once hidden it is gone.
    const bool bezugGilt = m_bezug && (m_bezug->isVisible() ||
                                       !m_bezug->testAttribute(Qt::WA_WState_ExplicitShowHide));
    const QRect bezug = bezugGilt
                            ? m_bezug->frameGeometry()
                            : (screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768));
    // Example: reference 800x600 at (100,50) and window 280x60 give (360,320).
    move(Lage(n, QPoint(bezug.left() + (bezug.width() - width()) / 2,
                        bezug.top() + (bezug.height() - height()) / 2)));
    panel->show();
    show();
    raise();
    if (m_aktivieren) activateWindow();
    // A wait notice must be readable while the program works.
    QElapsedTimer frist;
    frist.start();
    // Waits at most 500 ms, handling events for up to 20 ms per round, until the native window is
    // exposed.
    while (windowHandle() && !windowHandle()->isExposed() && frist.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QPoint Panelfenster::Lage(int, QPoint zentriert) const {
    // The panel number is ignored here.
    return zentriert;
}

bool Panelfenster::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        auto* knopf = qobject_cast<QPushButton*>(o);
        if (knopf && (taste == Qt::Key_Return || taste == Qt::Key_Enter)) {
            // Consumes the key so it goes no further once the button has been clicked.
            knopf->click();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
