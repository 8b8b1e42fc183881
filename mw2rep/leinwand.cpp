/*
 * Draws the report canvas from the designer's state and passes mouse, key and wheel input back to
 * the designer's functions. The designer keeps its geometry in twips, the widget works in pixels,
 * and Raster, Twips and Pixel convert between the two at the widget's logical DPI. After each
 * change Melden sets the cursor, repaints and calls the geaendert callback. A rubber band runs
 * from a press beside every label to the release, where RahmenAuswaehlen picks the labels inside
 * it. Mouse moves repaint only the changed strips of the current label, the band and the guide
 * lines.
 */
#include "leinwand.h"

#include "ansicht.h"
#include "auswahl.h"
#include "drucken/hilfen.h"
#include "mehrfachauswahl.h"
#include "raster.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {

const QColor kZellfarbe(224, 224, 224);
const QColor kRasterfarbe(205, 220, 240);
const QColor kHilfslinienfarbe(230, 0, 160);
const QColor kAuswahlfarbe(0, 110, 210);
constexpr double kRasterMindestPixel = 5; // closer lines are drawn coarser
constexpr int kHellgrau = 15;
constexpr int kBlau = 1;
constexpr int kFarbeArt0 = 8; // label text colours: 8 + the object's kind

// Clamps to ±1e8 before rounding, so a huge or infinite twips quotient cannot overflow the int
// conversion.
int Runden(double wert) {
    return int(std::lround(std::clamp(wert, -1e8, 1e8)));
}

} // namespace

// Mouse tracking delivers moves with no button held, so the cursor shape can follow the pointer
// over label edges; ClickFocus lets a click hand the arrow keys to the canvas.
Leinwand::Leinwand(Designer& d, QWidget* parent) : QWidget(parent), m_d(d) {
    setObjectName(QStringLiteral("pic"));
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);
    m_schrift = font();
    m_schrift.setPointSizeF(8.25);
}

// 1440 twips per inch divided by the logical dots per inch; at 96 dpi this is 15 twips per pixel.
double Leinwand::Raster() const {
    return 1440.0 / logicalDpiX();
}

QPointF Leinwand::Twips(QPoint pixel) const {
    return QPointF(pixel) * Raster();
}

// Normalizing first keeps a band dragged up or left positive. Each edge is rounded on its own, so
// twips 0 to 150 at 15 twips per pixel give corners 0 and 10.
QRect Leinwand::Pixel(const QRectF& t) const {
    const double r = Raster();
    const QRectF n = t.normalized();
    return QRect(QPoint(Runden(n.left() / r), Runden(n.top() / r)),
                 QPoint(Runden(n.right() / r), Runden(n.bottom() / r)));
}

// The twips per pixel are stored in the designer before the size is asked for; each side is capped
// at QWIDGETSIZE_MAX so a large zoom cannot overflow the widget size.
void Leinwand::GroesseSetzen() {
    m_d.raster = Raster();
    const QSizeF s = Leinwandgroesse(m_d);
    const double r = Raster();
    resize(int(std::min(s.width() / r, double(QWIDGETSIZE_MAX))),
           int(std::min(s.height() / r, double(QWIDGETSIZE_MAX))));
}

void Leinwand::RasterZeichnen(QPainter& p, const QRect& bereich) {
    if (!m_d.gitter.an || m_d.etiketten.empty()) return;
    const double r = Raster();
    // Grid spacing in pixels: 120 twips at zoom 1 and 15 twips per pixel give 8 pixels.
    double schritt = m_d.gitter.abstand * m_d.zoom / r;
    // Also stops on zero, negative or NaN spacing, which would otherwise loop without end.
    if (!(schritt > 0)) return;
    // Too dense a grid keeps every n-th line: a 2-pixel step becomes ceil(5 / 2) = 3 steps, 6
    // pixels.
    if (schritt < kRasterMindestPixel) schritt *= std::ceil(kRasterMindestPixel / schritt);
    const QRect flaeche = Pixel(Bereich(m_d, m_d.Aktuell())).intersected(bereich);
    if (flaeche.isEmpty()) return;
    const QRectF ursprung = Bereich(m_d, m_d.Aktuell());
    const double x0 = ursprung.left() / r;
    const double y0 = ursprung.top() / r;
    p.setPen(kRasterfarbe);
    // Lines are counted from the current object's area origin, so the first line drawn is the
    // first multiple of the step at or after the clipped area's edge.
    for (double x = x0 + std::ceil((flaeche.left() - x0) / schritt) * schritt; x <= flaeche.right();
         x += schritt)
        p.drawLine(QPointF(x, flaeche.top()), QPointF(x, flaeche.bottom()));
    for (double y = y0 + std::ceil((flaeche.top() - y0) / schritt) * schritt; y <= flaeche.bottom();
         y += schritt)
        p.drawLine(QPointF(flaeche.left(), y), QPointF(flaeche.right(), y));
}

// Three-pixel strips around each line cover the one-pixel dashed line even where rounding shifts
// it, so updating them erases the old line fully.
QRegion Leinwand::Hilfslinien() const {
    QRegion r;
    const double raster = Raster();
    if (m_d.hilfslinieX) {
        const int x = Runden(*m_d.hilfslinieX / raster);
        r |= QRect(x - 1, 0, 3, height());
    }
    if (m_d.hilfslinieY) {
        const int y = Runden(*m_d.hilfslinieY / raster);
        r |= QRect(0, y - 1, width(), 3);
    }
    return r;
}

void Leinwand::Zeichnen(QPainter& p, const QRect& bereich) {
    p.setBrush(Qt::NoBrush);
    RasterZeichnen(p, bereich);
    // A frame is drawn only when it meets the dirty area grown by one pixel; shrinking by one
    // keeps the stroke, which Qt adds outside the rectangle, inside the frame's own pixels.
    auto rahmen = [&](const QRectF& t) {
        const QRect r = Pixel(t);
        if (r.intersects(bereich.adjusted(-1, -1, 1, 1))) p.drawRect(r.adjusted(0, 0, -1, -1));
    };
    p.setPen(kZellfarbe);
    for (const QRectF& z : m_d.zellRahmen)
        rahmen(z);
    p.setPen(Farbe(kHellgrau));
    // Inner frames from index 1 are drawn grey; index 0 is drawn blue after them and after the
    // copies, so it stays on top.
    for (size_t k = 1; k < m_d.innenRahmen.size(); ++k)
        rahmen(m_d.innenRahmen[k]);
    // The every-cell objects repeated in the other cells.
    for (size_t k = 1; k < m_d.innenRahmen.size(); ++k) {
        // Each rectangle in kopien is placed relative to a cell's top-left corner and drawn once
        // in every cell from index 1.
        const QPointF ursprung = m_d.innenRahmen[k].topLeft();
        for (const QRectF& kopie : m_d.kopien)
            rahmen(kopie.translated(ursprung));
    }
    if (!m_d.innenRahmen.empty()) {
        p.setPen(Farbe(kBlau));
        rahmen(m_d.innenRahmen[0]);
    }
    p.setFont(m_schrift);
    const int zeile = p.fontMetrics().lineSpacing();
    for (int i = 0; i < int(m_d.etiketten.size()); ++i) {
        const QRect r = Pixel(m_d.etiketten[size_t(i)]);
        if (!r.intersects(bereich.adjusted(-1, -1, 1, 1))) continue;
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // Only the chosen labels are enabled, and none while a move runs.
        const bool gewaehlt = IstAusgewaehlt(m_d, i);
        const bool aktiv = gewaehlt && !m_d.bewegen;
        if (gewaehlt && i != m_d.aktuell) {
            p.setPen(QPen(kAuswahlfarbe, 1, Qt::DashLine));
            p.drawRect(r.adjusted(1, 1, -2, -2));
        }
        // A chosen label takes the colour at kFarbeArt0 plus the object's kind; every other label,
        // and every label during a move, is drawn in the disabled text colour.
        p.setPen(aktiv ? Farbe(kFarbeArt0 + m_d.Objekt(i).wert[Obj::Art])
                       : palette().color(QPalette::Disabled, QPalette::WindowText));
        // A label of one line shows as much of its caption as fits.
        const int umbruch = r.height() >= 2 * zeile ? Qt::TextWordWrap : 0;
        // Labels beyond the end of namen are drawn with a frame but no caption.
        if (i < int(m_d.namen.size()))
            p.drawText(r.adjusted(2, 1, -1, -1), umbruch, m_d.namen[size_t(i)]);
    }
    if (m_bandAnfang) {
        p.setPen(QPen(kAuswahlfarbe, 1, Qt::DashLine));
        p.drawRect(Pixel(m_band).adjusted(0, 0, -1, -1));
    }
    // What a moving or resized object snapped to.
    p.setPen(QPen(kHilfslinienfarbe, 1, Qt::DashLine));
    const double raster = Raster();
    if (m_d.hilfslinieX) {
        const int x = Runden(*m_d.hilfslinieX / raster);
        p.drawLine(x, 0, x, height());
    }
    if (m_d.hilfslinieY) {
        const int y = Runden(*m_d.hilfslinieY / raster);
        p.drawLine(0, y, width(), y);
    }
}

void Leinwand::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    Zeichnen(p, e->rect());
}

// Needs a valid current label; callers reach it only after AufAktuellemEtikett or while m_etikett
// holds the mouse.
QPointF Leinwand::AufEtikett(QPointF p) const {
    return p - m_d.etiketten[size_t(m_d.aktuell)].topLeft();
}

void Leinwand::ZeigerSetzen() {
    switch (m_d.zeiger) {
    case Zeiger::Diagonal:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case Zeiger::LinksRechts:
        setCursor(Qt::SizeHorCursor);
        break;
    case Zeiger::ObenUnten:
        setCursor(Qt::SizeVerCursor);
        break;
    case Zeiger::Normal:
        unsetCursor();
        break;
    }
}

QRect Leinwand::AktuellesEtikett() const {
    // An empty rectangle when no label is current, so the repaint areas built from it add nothing.
    if (m_d.aktuell < 0 || m_d.aktuell >= int(m_d.etiketten.size())) return {};
    return Pixel(m_d.etiketten[size_t(m_d.aktuell)]);
}

void Leinwand::Melden() {
    ZeigerSetzen();
    update();
    if (geaendert) geaendert();
}

void Leinwand::mousePressEvent(QMouseEvent* e) {
    m_d.raster = Raster();
    // Alt held turns snapping off for this press.
    m_d.fangen = !(e->modifiers() & Qt::AltModifier);
    const QPointF p = Twips(e->position().toPoint());
    const bool links = e->button() == Qt::LeftButton;
    // Shift with the left button beside the current label toggles the object under the pointer in
    // the choice; on empty space it starts a band that adds to the choice.
    if (links && (e->modifiers() & Qt::ShiftModifier) && !AufAktuellemEtikett(m_d, p)) {
        if (!UmschaltDruecken(m_d, p)) {
            m_bandAnfang = p;
            m_band = QRectF(p, p);
            m_bandHinzu = true;
        }
        Melden();
        return;
    }
    if (AufAktuellemEtikett(m_d, p)) {
        // Holding the mouse here sends later moves and the release to the label even after the
        // pointer leaves it.
        m_etikett = true;
        const Maustaste taste = e->button() == Qt::LeftButton    ? Maustaste::Links
                                : e->button() == Qt::RightButton ? Maustaste::Rechts
                                                                 : Maustaste::Andere;
        const bool menue = EtikettDruecken(m_d, AufEtikett(p), taste);
        if (m_d.bewegen) setFocus();
        Melden();
        // Melden runs before the menu opens, so the new state is drawn and reported first.
        if (menue && kontextmenue) kontextmenue(e->globalPosition().toPoint());
        return;
    }
    // Read before LeinwandDruecken, which may change the current object or start a move; only a
    // plain left press on empty space starts a replacing band.
    const bool daneben = !m_d.bewegen && ObjektAmPunkt(m_d, p) < 0;
    LeinwandDruecken(m_d, p);
    if (links && daneben) {
        m_bandAnfang = p;
        m_band = QRectF(p, p);
        m_bandHinzu = false;
    }
    Melden();
}

void Leinwand::mouseMoveEvent(QMouseEvent* e) {
    // A move changes the current label and the position display only, so
    // only the label's old and new places are drawn again.
    const QRect vorher = AktuellesEtikett();
    const QRegion linienVorher = Hilfslinien();
    m_d.fangen = !(e->modifiers() & Qt::AltModifier);
    const QPointF p = Twips(e->position().toPoint());
    if (m_bandAnfang) {
        // The old and new band outlines are repainted together, grown by a pixel for the stroke.
        const QRect alt = Pixel(m_band);
        m_band = QRectF(*m_bandAnfang, p).normalized();
        update(alt.united(Pixel(m_band)).adjusted(-1, -1, 1, 1));
        LeinwandBewegen(m_d, p);
        if (positionGeaendert) positionGeaendert();
        return;
    }
    if (m_etikett || AufAktuellemEtikett(m_d, p))
        EtikettBewegen(m_d, AufEtikett(p));
    else
        LeinwandBewegen(m_d, p);
    ZeigerSetzen();
    const QRect nachher = AktuellesEtikett();
    if (m_d.bewegen && !m_d.weitere.empty())
        update(); // the other chosen labels went along
    else if (nachher != vorher)
        update(vorher.united(nachher).adjusted(-1, -1, 1, 1));
    const QRegion linien = Hilfslinien();
    if (linien != linienVorher) update(linienVorher | linien);
    if (positionGeaendert) positionGeaendert();
}

void Leinwand::mouseReleaseEvent(QMouseEvent*) {
    // The band is ended before the choice is made, so the repaint in Melden no longer draws it;
    // only labels wholly inside the band are taken.
    if (m_bandAnfang) {
        m_bandAnfang.reset();
        RahmenAuswaehlen(m_d, m_band, m_bandHinzu);
        Melden();
        return;
    }
    if (!m_etikett) return;
    m_etikett = false;
    EtikettLoslassen(m_d);
    Melden();
}

void Leinwand::mouseDoubleClickEvent(QMouseEvent* e) {
    const QPointF p = Twips(e->position().toPoint());
    // The first click of the pair has started a move of the label.
    if (e->button() == Qt::LeftButton && (m_d.bewegen || AufAktuellemEtikett(m_d, p))) {
        m_etikett = false;
        if (doppelklick) doppelklick();
        return;
    }
    mousePressEvent(e);
}

void Leinwand::keyPressEvent(QKeyEvent* e) {
    // A held object moves by the key's twip; the others by grid or unit.
    if (LeinwandTaste(m_d, e->key()) ||
        PfeilSchieben(m_d, e->key(), e->modifiers() & Qt::ShiftModifier))
        Melden();
    else
        QWidget::keyPressEvent(e);
}

void Leinwand::wheelEvent(QWheelEvent* e) {
    if (!(e->modifiers() & Qt::ControlModifier)) {
        // Wheel parts gathered with Ctrl are dropped once Ctrl is released, so they never add to a
        // later zoom.
        m_rad = 0;
        if (rollen) rollen(e);
        return;
    }
    e->accept();
    // Fine-grained wheels and touch pads send parts of a notch: a step per
    // whole notch.
    m_rad += e->angleDelta().y();
    // One notch of a standard wheel is 120 eighths of a degree; three turns of 40 give one step,
    // and the remainder is kept for the next event.
    constexpr int kRaste = 120;
    while (std::abs(m_rad) >= kRaste) {
        const int richtung = m_rad > 0 ? 1 : -1;
        m_rad -= richtung * kRaste;
        // Zooms about the pointer's pixel, once for each whole notch.
        if (zoomen) zoomen(richtung, e->position().toPoint());
    }
}
