/*
 * Builds the status bar from three sunken panels placed by twips, and turns a mouse press on the
 * message panel into the shared abort request that long operations look at. The setters write a
 * panel's text and paint it at once.
 */
#include "statusleiste.h"

#include "gemeinsam/twips.h"
#include "status.h"

#include <QEvent>
#include <QLabel>

namespace {
QLabel* Feld(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont f = l->font();
    f.setBold(false);
    l->setFont(f);
    l->setContentsMargins(3, 0, 3, 0);
    return l;
}
} // namespace

Statusleiste::Statusleiste(Abbruchwunsch& abbruch, QWidget* parent)
    : QWidget(parent), m_abbruch(abbruch) {
    setObjectName(QStringLiteral("picStatus"));
    // One line of 240 twips plus two pixels.
    setFixedHeight(TwipsNachPixel(240, this) + 2);
    lblDatenbank = Feld("lblDatenbank", this);
    lblAnzahl = Feld("lblAnzahl", this);
    lblMeldung = Feld("lblMeldung", this);
    // The filter is what lets eventFilter see presses on the message panel.
    lblMeldung->installEventFilter(this);
}

void Statusleiste::resizeEvent(QResizeEvent*) {
    const int h = height();
    lblDatenbank->setGeometry(0, 0, TwipsNachPixel(2400, this), h);
    // The count panel starts at 2370 twips, 30 before the card file panel ends at 2400, so the two
    // overlap slightly.
    lblAnzahl->setGeometry(TwipsNachPixel(2370, this), 0, TwipsNachPixel(2700, this), h);
    const int x = TwipsNachPixel(5070, this);
    // The message panel takes the rest of the width; max keeps the width at 0 when the bar is
    // narrower than x.
    lblMeldung->setGeometry(x, 0, std::max(0, width() - x), h);
}

bool Statusleiste::eventFilter(QObject* o, QEvent* e) {
    // The press is only noted, not consumed: the base filter still passes it on to the label.
    if (o == lblMeldung && e->type() == QEvent::MouseButtonPress) m_abbruch.gesetzt = true;
    return QWidget::eventFilter(o, e);
}

void Statusleiste::MeldungSetzen(const QString& text) {
    lblMeldung->setText(text);
    // repaint paints at once, so the text shows even while a long operation keeps the event loop
    // from running.
    lblMeldung->repaint();
}

void Statusleiste::AnzahlSetzen(const QString& text) {
    lblAnzahl->setText(text);
    lblAnzahl->repaint();
}

void Statusleiste::DatenbankSetzen(const QString& text) {
    lblDatenbank->setText(text);
    lblDatenbank->repaint();
}
