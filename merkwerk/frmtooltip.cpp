/*
 * Runs the tip window. Each timer tick reads the pointer and the control under it through the two
 * replaceable functions, then shows the tip text from that control's tag beside the pointer or
 * hides the tip. TipZeigen and TipVerbergen switch the timer between the short showing interval
 * and the long waiting interval. m_zuletzt and m_gesehen keep a tick from redoing work while the
 * pointer stays on the same control. An application-wide event filter hides the tip whenever
 * another window of the program is shown.
 */
#include "frmtooltip.h"

#include "gemeinsam/tooltipp.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {
const QColor kHintergrund(0xFF, 0xFF, 0xDF);
const QColor kHell(0xC0, 0xC0, 0xC0);

// A control of a window that a modal dialog blocks takes no input and gets
// no tip; the dialog's own windows are not blocked.
bool Gesperrt(const QWidget& control) {
    // With no modal widget nothing is blocked. Otherwise the loop climbs from the control's window
    // through each parent's window. Reaching the modal widget means the control belongs to the
    // dialog or to a window below it, so it stays usable.
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return false;
    for (const QWidget* w = control.window(); w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        if (w == modal) return false;
    }
    return true;
}
} // namespace

frmToolTip::frmToolTip(QWidget* eltern)
    : QWidget(eltern, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput) {
    setObjectName(QStringLiteral("frmToolTip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette farben = palette();
    farben.setColor(QPalette::Window, kHintergrund);
    farben.setColor(QPalette::WindowText, Qt::black);
    setPalette(farben);

    lblToolTip = new QLabel(this);
    lblToolTip->setObjectName(QStringLiteral("lblToolTip"));
    lblToolTip->setFrameStyle(QFrame::NoFrame);
    lblToolTip->setPalette(farben);
    QFont schrift = QApplication::font();
    schrift.setPointSizeF(8.25);
    lblToolTip->setFont(schrift);
    lblToolTip->move(0, 0);

    // The defaults ask Qt for the real cursor position and the widget at that point.
    zeigerPosition = [] { return QCursor::pos(); };
    elementUnter = [](QPoint p) { return QApplication::widgetAt(p); };

    tmrToolTip = new QTimer(this);
    tmrToolTip->setObjectName(QStringLiteral("tmrToolTip"));
    tmrToolTip->setInterval(kWartenMs);
    connect(tmrToolTip, &QTimer::timeout, this, &frmToolTip::TipPruefen);
    tmrToolTip->start();
    // Installed on the application, so Show events of every object reach eventFilter, not only
    // this widget's.
    qApp->installEventFilter(this);
}

bool frmToolTip::eventFilter(QObject* o, QEvent* e) {
    // Only top-level windows that are not tips hide it, and only while it is visible. Its own Show
    // is skipped, so show() in TipZeigen does not hide it again.
    if (e->type() == QEvent::Show && o != this && o->isWidgetType() && isVisible()) {
        const auto* w = static_cast<QWidget*>(o);
        if (w->isWindow() && w->windowType() != Qt::ToolTip) TipVerbergen();
    }
    return QWidget::eventFilter(o, e);
}

void frmToolTip::TipPruefen() {
    const QPoint zeiger = zeigerPosition();
    QWidget* element = elementUnter(zeiger);
    // The tip window itself is no control of the program's.
    if (element && element->window() == this) return;
    if (element && Gesperrt(*element)) element = nullptr;
    // Same result as the last tick, nullptr included: nothing changes, so a shown tip stays until
    // the pointer reaches another control. m_gesehen lets the very first tick act even with
    // nothing under the pointer.
    if (m_gesehen && element == m_zuletzt) return;
    m_zuletzt = element;
    m_gesehen = true;
    if (element && TippText(Tag(*element))) {
        TipZeigen(element, zeiger);
        return;
    }
    TipVerbergen();
}

void frmToolTip::TipZeigen(QWidget* control, QPoint zeiger) {
    // The tag is read again. An absent or empty text hides the tip rather than showing an empty
    // box.
    const QString text = TippText(Tag(*control)).value_or(QString());
    hide();
    if (text.isEmpty()) {
        TipVerbergen();
        return;
    }
    lblToolTip->setText(u' ' + text + u' ');
    lblToolTip->adjustSize();
    // One extra pixel each way leaves room for the right and bottom border lines that paintEvent
    // draws at width()-1 and height()-1.
    const QSize groesse = lblToolTip->size() + QSize(1, 1);
    const QScreen* s = QGuiApplication::screenAt(zeiger);
    if (!s) s = QGuiApplication::primaryScreen();
    // Without any screen, the window gets a rectangle of its own size at the origin.
    const QRect bildschirm = s ? s->geometry() : QRect(QPoint(0, 0), groesse);
    setGeometry(QRect(TippPosition(zeiger, groesse, bildschirm), groesse));
    raise();
    show();
    tmrToolTip->setInterval(kZeigenMs);
}

void frmToolTip::TipVerbergen() {
    hide();
    tmrToolTip->setInterval(kWartenMs);
}

void frmToolTip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Light lines at the top and left and black lines at the right and bottom give the window a
    // raised edge one pixel wide.
    const int r = width() - 1;
    const int u = height() - 1;
    p.setPen(kHell);
    p.drawLine(0, 0, r, 0);
    p.drawLine(0, 0, 0, u);
    p.setPen(Qt::black);
    p.drawLine(r, 0, r, u);
    p.drawLine(0, u, r, u);
}
