/*
 * Draws each toolbar picture in code on a 44 by 44 transparent pixmap. Zeichnen prepares the
 * painter with antialiasing and a round-capped dark pen, then hands it to a lambda; Werkzeugsymbol
 * picks the lambda by the button's enum value, and GrafikSymbol has one of its own. The helpers
 * Karte, Pfeil, SenkrechterPfeil, Waagrechter and Ast draw recurring shapes on the shared painter,
 * so the pen and brush each one leaves behind carry into whatever the lambda draws next.
 */
#include "symbole.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {

constexpr int kGroesse = 44; // drawn at twice the size, shown scaled down

const QColor kTinte(30, 30, 30);
const QColor kBlau(20, 70, 170);
const QColor kGruen(20, 130, 40);
const QColor kRot(190, 30, 30);
const QColor kPapier(255, 255, 240);

// Each picture starts from the same state: cleared to transparent so only drawn shapes show, and
// the dark pen of width 2.5 that plain outlines use.
QIcon Zeichnen(const std::function<void(QPainter&)>& malen) {
    QPixmap bild(kGroesse, kGroesse);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kTinte, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    malen(p);
    return QIcon(bild);
}

// A sheet with ruled lines every 6 units, starting 8 below the top and stopping 4 short of the
// bottom; a 30-high sheet at top 8 gets lines at 16, 22 and 28. The brush stays paper and the pen
// goes back to width 2.5, so later shapes keep the default outline.
void Karte(QPainter& p, QRectF r) {
    p.setBrush(kPapier);
    p.drawRect(r);
    p.setPen(QPen(kTinte, 1.5));
    for (qreal y = r.top() + 8; y < r.bottom() - 4; y += 6)
        p.drawLine(QPointF(r.left() + 5, y), QPointF(r.right() - 5, y));
    p.setPen(QPen(kTinte, 2.5));
}

// A filled triangle pointing left (-1) or right (+1) from its base at x,
// with a bar at its tip for "first" and "last".
void Pfeil(QPainter& p, qreal x, int richtung, bool balken, QColor farbe) {
    QPainterPath dreieck;
    // The tip lies 14 units from the base on the side of richtung, at mid-height 22; the base runs
    // from 10 to 34.
    dreieck.moveTo(x + richtung * 14, 22);
    dreieck.lineTo(x, 10);
    dreieck.lineTo(x, 34);
    dreieck.closeSubpath();
    p.setBrush(farbe);
    p.setPen(Qt::NoPen);
    p.drawPath(dreieck);
    // The bar starts one unit past the tip: with base 30 pointing left the tip is at 16 and the
    // bar covers 11 to 15.
    if (balken) p.drawRect(QRectF(richtung > 0 ? x + 15 : x - 19, 10, 4, 24));
    // Restores the outline pen that NoPen turned off; the brush stays farbe.
    p.setPen(QPen(kTinte, 2.5));
}

void SenkrechterPfeil(QPainter& p, int richtung, QColor farbe) {
    p.setPen(QPen(farbe, 4, Qt::SolidLine, Qt::RoundCap));
    // Upward (-1) runs from 36 to 8; the two head strokes go back 9 units toward the start, to
    // (13, 17) and (31, 17).
    const qreal von = richtung < 0 ? 36 : 8;
    const qreal bis = richtung < 0 ? 8 : 36;
    p.drawLine(QPointF(22, von), QPointF(22, bis));
    p.drawLine(QPointF(22, bis), QPointF(13, bis - richtung * 9));
    p.drawLine(QPointF(22, bis), QPointF(31, bis - richtung * 9));
}

void Waagrechter(QPainter& p, int richtung, QColor farbe) {
    p.setPen(QPen(farbe, 4, Qt::SolidLine, Qt::RoundCap));
    const qreal von = richtung < 0 ? 38 : 12;
    const qreal bis = richtung < 0 ? 12 : 38;
    p.drawLine(QPointF(von, 22), QPointF(bis, 22));
    p.drawLine(QPointF(bis, 22), QPointF(bis - richtung * 9, 13));
    p.drawLine(QPointF(bis, 22), QPointF(bis - richtung * 9, 31));
    p.setPen(QPen(kTinte, 3));
    // The wall stands on the side the arrow points to: at 6 for left, where the shaft ends at 12,
    // and at 40 for right.
    const qreal wand = richtung < 0 ? 6 : 40;
    p.drawLine(QPointF(wand, 6), QPointF(wand, 38));
}

// Only the first character of art counts: '-' leaves a minus in the root box, '+' turns it into a
// plus, and '*' also adds a small plus in the upper child box.
void Ast(QPainter& p, const char* art) {
    // A small tree: a root box and two children.
    p.setPen(QPen(kTinte, 2));
    // The connecting lines come before the boxes so that the filled boxes cover their ends.
    p.drawLine(QPointF(10, 14), QPointF(10, 34));
    p.drawLine(QPointF(10, 24), QPointF(18, 24));
    p.drawLine(QPointF(10, 34), QPointF(18, 34));
    p.setBrush(kPapier);
    p.drawRect(QRectF(4, 4, 14, 10));
    p.drawRect(QRectF(18, 19, 20, 9));
    p.drawRect(QRectF(18, 30, 20, 9));
    p.setPen(QPen(kBlau, 3));
    if (art[0] == '+' || art[0] == '*') p.drawLine(QPointF(11, 6), QPointF(11, 12));
    p.drawLine(QPointF(7, 9), QPointF(15, 9));
    if (art[0] == '*') {
        p.drawLine(QPointF(28, 21), QPointF(28, 26));
        p.drawLine(QPointF(25.5, 23.5), QPointF(30.5, 23.5));
    }
}

} // namespace

QIcon Werkzeugsymbol(int knopf) {
    switch (knopf) {
    case Werkzeugknopf::Drucken:
        return Zeichnen([](QPainter& p) {
            // Drawn back to front: the sheet going in, the grey body over its lower half, then the
            // sheet coming out over the body.
            p.setBrush(kPapier);
            p.drawRect(QRectF(12, 4, 20, 14));
            p.setBrush(QColor(170, 170, 170));
            p.drawRoundedRect(QRectF(4, 16, 36, 16), 3, 3);
            p.setBrush(kPapier);
            p.drawRect(QRectF(12, 26, 20, 14));
        });
    case Werkzeugknopf::ErsteKarte:
        // Mirror images: the left arrows have their base at 30 or 29 and the right ones at 14 or
        // 15, so each 14-unit triangle lies across the middle of the square.
        return Zeichnen([](QPainter& p) { Pfeil(p, 30, -1, true, kBlau); });
    case Werkzeugknopf::VorigeKarte:
        return Zeichnen([](QPainter& p) { Pfeil(p, 29, -1, false, kBlau); });
    case Werkzeugknopf::NaechsteKarte:
        return Zeichnen([](QPainter& p) { Pfeil(p, 15, 1, false, kBlau); });
    case Werkzeugknopf::LetzteKarte:
        return Zeichnen([](QPainter& p) { Pfeil(p, 14, 1, true, kBlau); });
    case Werkzeugknopf::NeueKarte:
        return Zeichnen([](QPainter& p) {
            Karte(p, QRectF(4, 8, 28, 30));
            p.setPen(QPen(kGruen, 5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(34, 4), QPointF(34, 20));
            p.drawLine(QPointF(26, 12), QPointF(42, 12));
        });
    case Werkzeugknopf::KarteKopieren:
        return Zeichnen([](QPainter& p) {
            Karte(p, QRectF(4, 4, 24, 28));
            Karte(p, QRectF(16, 12, 24, 28));
        });
    case Werkzeugknopf::KarteEinfuegen:
        return Zeichnen([](QPainter& p) {
            p.setBrush(QColor(190, 150, 90));
            p.drawRoundedRect(QRectF(6, 6, 26, 34), 3, 3);
            p.setBrush(QColor(120, 120, 120));
            p.drawRect(QRectF(13, 3, 12, 6));
            Karte(p, QRectF(18, 16, 22, 26));
        });
    case Werkzeugknopf::KarteLoeschen:
        return Zeichnen([](QPainter& p) {
            Karte(p, QRectF(4, 6, 28, 32));
            p.setPen(QPen(kRot, 5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(24, 18), QPointF(40, 34));
            p.drawLine(QPointF(40, 18), QPointF(24, 34));
        });
    case Werkzeugknopf::Suchen:
        return Zeichnen([](QPainter& p) {
            p.setBrush(QColor(200, 230, 255));
            p.setPen(QPen(kTinte, 3.5));
            p.drawEllipse(QPointF(18, 18), 12, 12);
            p.setPen(QPen(kTinte, 6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(27, 27), QPointF(39, 39));
        });
    case Werkzeugknopf::AstUmschalten:
        return Zeichnen([](QPainter& p) { Ast(p, "+"); });
    case Werkzeugknopf::AlleAesteOeffnen:
        return Zeichnen([](QPainter& p) { Ast(p, "*"); });
    case Werkzeugknopf::AlleAesteSchliessen:
        return Zeichnen([](QPainter& p) { Ast(p, "-"); });
    case Werkzeugknopf::EbeneLinks:
        return Zeichnen([](QPainter& p) { Waagrechter(p, -1, kGruen); });
    case Werkzeugknopf::EbeneRechts:
        return Zeichnen([](QPainter& p) { Waagrechter(p, 1, kGruen); });
    case Werkzeugknopf::StapelVerschieben:
        return Zeichnen([](QPainter& p) {
            Karte(p, QRectF(4, 4, 22, 18));
            Karte(p, QRectF(4, 24, 22, 18));
            p.setPen(QPen(kGruen, 4, Qt::SolidLine, Qt::RoundCap));
            QPainterPath bogen;
            bogen.moveTo(28, 12);
            bogen.cubicTo(44, 12, 44, 34, 30, 34);
            // Karte left the paper brush set; without clearing it the curve would be filled as a
            // closed shape.
            p.setBrush(Qt::NoBrush);
            p.drawPath(bogen);
            p.drawLine(QPointF(30, 34), QPointF(36, 29));
            p.drawLine(QPointF(30, 34), QPointF(36, 39));
        });
    case Werkzeugknopf::StapelNachOben:
        return Zeichnen([](QPainter& p) { SenkrechterPfeil(p, -1, kGruen); });
    case Werkzeugknopf::StapelNachUnten:
        return Zeichnen([](QPainter& p) { SenkrechterPfeil(p, 1, kGruen); });
    case Werkzeugknopf::Hilfe:
        return Zeichnen([](QPainter& p) {
            p.setBrush(kBlau);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(22, 22), 19, 19);
            QFont f;
            f.setBold(true);
            f.setPixelSize(30);
            p.setFont(f);
            p.setPen(Qt::white);
            // The question mark is centred in the full 44-unit square, on the blue disc of radius
            // 19.
            p.drawText(QRectF(0, 0, 44, 44), Qt::AlignCenter, QStringLiteral("?"));
        });
    case Werkzeugknopf::Listendarstellung:
        return Zeichnen([](QPainter& p) {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4, 4, 36, 36));
            p.setPen(QPen(kTinte, 2));
            p.drawLine(QPointF(4, 22), QPointF(40, 22));
            p.drawLine(QPointF(22, 22), QPointF(22, 40));
            // Three blue lines at y 9, 13 and 17 fill the upper pane; the lower half is split into
            // two panes.
            p.setPen(QPen(kBlau, 2));
            for (qreal y = 9; y < 20; y += 4)
                p.drawLine(QPointF(8, y), QPointF(36, y));
        });
    default:
        // Any other value, Anzahl included, gives an empty icon.
        return {};
    }
}

// A landscape: a sky rectangle, a green hill outline filled without a border, and a yellow sun.
QIcon GrafikSymbol() {
    return Zeichnen([](QPainter& p) {
        p.setBrush(QColor(200, 230, 255));
        p.drawRect(QRectF(4, 8, 36, 28));
        p.setBrush(kGruen);
        p.setPen(Qt::NoPen);
        QPainterPath berg;
        berg.moveTo(6, 34);
        berg.lineTo(18, 18);
        berg.lineTo(26, 28);
        berg.lineTo(31, 22);
        berg.lineTo(38, 34);
        berg.closeSubpath();
        p.drawPath(berg);
        p.setBrush(QColor(240, 200, 40));
        p.drawEllipse(QPointF(32, 15), 4, 4);
    });
}
