/*
 * Builds the message window. The constructor fills the wait panel and the information panel
 * itself, and the main window inserts the other four panels later by their numbers. PanelZeigen
 * gives these two panels the program's title, switches panels through the base class, puts the
 * keyboard on the information panel's OK button and draws at once. Startfenster shows the wait
 * notice against the screen, before any designer window exists.
 */
#include "frmmessages.h"

#include "gemeinsam/aktivierung.h"
#include "gemeinsam/steuerelemente.h"

#include <QPushButton>

frmMessages::frmMessages(QWidget* parent) : Panelfenster(6, parent) {
    setObjectName(QStringLiteral("frmMessages"));
    // Panels are filed under the class's numbers. The font, page, object and file panels are
    // inserted from outside.
    PanelEinsetzen(PanelWarten, WartepanelBauen(QStringLiteral("pic0")));
    PanelEinsetzen(PanelInfo, InfoBauen());
    BeiAktivierungsverlustVerbergen(this);
}

QWidget* frmMessages::InfoBauen() {
    // Measures are in twips. The panel is 5400 x 2700, and the title, text and button keep a
    // 240-twip margin: 240 + 4920 = 5160, leaving 240 on the right, and the button ends at 4080 +
    // 1080 = 5160.
    auto* panel = Steuerelement<QWidget>(this, QStringLiteral("pic2"), 0, 0, 5400, 2700);
    QLabel* titel =
        Beschriftung(panel, QStringLiteral("Merkwerk 2.0 (Reportgenerator)"), 240, 180, 4920, 420);
    titel->setObjectName(QStringLiteral("lblInfoTitel"));
    QFont f = titel->font();
    f.setBold(true);
    // One line: a wrapped title would run into the text below.
    f.setPointSizeF(f.pointSizeF() * 1.25);
    titel->setFont(f);
    titel->setWordWrap(false);
    QLabel* text = Beschriftung(panel,
                                QStringLiteral("Gestaltet die Reportdateien, nach denen Merkwerk "
                                               "Karten auf Etikettenbögen druckt: Blattgrösse, "
                                               "Ränder, Zellen und die Objekte jeder Zelle und "
                                               "jedes Blattes.\n\nBenötigt: Linux mit Qt 6."),
                                240, 720, 4920, 1380);
    text->setObjectName(QStringLiteral("lblInfoText"));
    infoOK = Steuerelement<QPushButton>(panel, QStringLiteral("cmdInfoOK"), 4080, 2160, 1080, 375);
    infoOK->setText(QStringLiteral("OK"));
    // OK only hides this window here. The main window connects a second slot to the same button,
    // which brings it back to the front.
    connect(infoOK, &QPushButton::clicked, this, &QWidget::hide);
    return panel;
}

void frmMessages::PanelZeigen(int n) {
    // The other panels name themselves; these two carry the program's title.
    if (n == PanelWarten || n == PanelInfo)
        setWindowTitle(QStringLiteral("Merkwerk (Reportgenerator)"));
    PanelAnzeigen(n);
    // The Info command shows the button before it calls here. Only then does the keyboard start on
    // OK.
    if (n == PanelInfo && infoOK->isVisible()) infoOK->setFocus();
    // Draws immediately instead of waiting for the event loop, so the wait notice is on screen
    // before long synchronous work such as printing begins.
    repaint();
}

void frmMessages::Startfenster() {
    // Before the designer window exists the screen is the reference.
    BezugSetzen(nullptr);
    PanelZeigen(PanelWarten);
}
