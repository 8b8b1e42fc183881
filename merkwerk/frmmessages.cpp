/*
 * Builds the grey message window, its waiting and info panels, and decides where and under which
 * caption a panel shows. The info panel is used in two ways. With its OK button shown it waits
 * until the user presses OK. With the button hidden it is a timed notice: InfoEinblenden shows it
 * for a number of seconds and blocks meanwhile, while InfoEinblendenNebenbei counts the same time
 * with a timer and lets the program go on. The OK button's visibility is the state that these
 * paths and the OK handler share.
 */
#include "frmmessages.h"

#include "gemeinsam/aktivierung.h"
#include "gemeinsam/dienste.h"
#include "gemeinsam/twips.h"
#include "plattform/uhr.h"
#include "status.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

// The base class is given the seven panel numbers 0 to 6; only the waiting and the info panel are
// put in here.
frmMessages::frmMessages(QWidget* parent) : Panelfenster(7, parent) {
    setObjectName(QStringLiteral("frmMessages"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    // Disabled captions and labels (the print panel during a run) in the
    // darker grey that reads on this grey; the style's own is as light.
    for (const auto rolle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, rolle, QColor(0x70, 0x70, 0x70));
    setPalette(p);
    BeiAktivierungsverlustVerbergen(this);
    BeimAnzeigenAktivieren(false);
    PanelEinsetzen(PanelWarten, WartepanelBauen(QStringLiteral("pic0")));
    PanelEinsetzen(PanelInfo, PanelInfoBauen());
}

QWidget* frmMessages::PanelInfoBauen() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pic4"));
    TwipsSetzen(panel, 0, 0, 5400, 2700);
    auto* titel =
        new QLabel(QStringLiteral("Merkwerk ") + QCoreApplication::applicationVersion(), panel);
    titel->setObjectName(QStringLiteral("lblInfoTitel"));
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    titel->setFont(f);
    TwipsSetzen(titel, 240, 180, 4920, 420);
    auto* text = new QLabel(
        QStringLiteral("Lernkartei mit Kartenstapeln in Baumstruktur, Karten in formatiertem "
                       "Text mit Bild, Selbsttest mit Statistik, Suchen und Ersetzen, Druck "
                       "auf Etikettenbögen und Export.\n\n"
                       "Benötigt: Linux mit Qt 6 und SQLite 3."),
        panel);
    text->setObjectName(QStringLiteral("lblInfoText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TwipsSetzen(text, 240, 720, 4920, 1380);
    m_infoOK = new QPushButton(QStringLiteral("OK"), panel);
    m_infoOK->setObjectName(QStringLiteral("cmdInfoOK"));
    TwipsSetzen(m_infoOK, 4080, 2160, 1080, 375);
    connect(m_infoOK, &QPushButton::clicked, this, [this] {
        m_infoOK->hide();
        hide();
    });
    return panel;
}

QPoint frmMessages::Lage(int n, QPoint zentriert) const {
    // Only the rating panel moves. It keeps the centred x and stands 1800 twips below the screen's
    // top; without a screen every panel stays centred.
    if (n != PanelTest || !screen()) return zentriert;
    return {zentriert.x(), screen()->geometry().top() + TwipsNachPixel(1800, this)};
}

void frmMessages::PanelZeigen(int n) {
    if (!Panel(n)) return;
    switch (n) {
    case PanelWarten:
    case PanelInfo:
        setWindowTitle(QStringLiteral("Merkwerk"));
        break;
    case PanelTest:
        setWindowTitle(QStringLiteral("Merkwerk: Testmodus"));
        break;
    default:
        break;
    }
    PanelAnzeigen(n);
    // Focus goes to OK only when the panel was opened to wait for it, not when it is shown as a
    // timed notice.
    if (n == PanelInfo && m_infoOK->isVisible()) m_infoOK->setFocus();
    repaint();
}

void frmMessages::Startfenster() {
    PanelZeigen(PanelWarten);
    setWindowTitle(QStringLiteral("Programmstart 'Merkwerk'"));
    if (screen()) {
        const QRect s = screen()->availableGeometry();
        // Centres on the screen's available area, for example an area of 1920 by 1040 and a window
        // of 400 by 200 give 760, 420 from the area's top left.
        move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
    }
}

void frmMessages::InfoEinblenden(int n) {
    m_infoOK->hide();
    PanelZeigen(PanelInfo);
    setWindowTitle(QStringLiteral("Merkwerk"));
    // Blocks one second per round and raises the window after each, so that it stays on top; with
    // n of 0 it hides at once.
    for (int i = 0; i < n; ++i) {
        SekundenWarten(1);
        raise();
    }
    hide();
    QCoreApplication::processEvents();
}

void frmMessages::InfoEinblendenNebenbei(int n) {
    m_infoOK->hide();
    PanelZeigen(PanelInfo);
    setWindowTitle(QStringLiteral("Merkwerk"));
    // Counts the changes of the clock's second as SekundenWarten does.
    auto* takt = new QTimer(this);
    connect(takt, &QTimer::timeout, this,
            [this, takt, n, zuletzt = dienste().uhr->Sekunden(), wechsel = 0]() mutable {
                const qint64 jetzt = dienste().uhr->Sekunden();
                if (jetzt != zuletzt) {
                    ++wechsel;
                    zuletzt = jetzt;
                }
                // The timer stops early when another panel took the window, the OK button was
                // shown or the window was hidden; the window is then left as it is.
                const bool infoOhneOK =
                    isVisible() && Panel(PanelInfo)->isVisible() && !m_infoOK->isVisible();
                if (infoOhneOK && wechsel < n + 1) return;
                takt->deleteLater();
                takt->stop();
                if (infoOhneOK) hide();
            });
    takt->start(50);
}
