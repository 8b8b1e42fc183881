/*
 * Renders a kept sheet as a picture: a Systemdrucker replays the sheet's drawings into a white
 * QImage sized to the paper, and a plain QPainter then adds the dotted printable-area frame and a
 * red corner at each box that lost lines.
 */
#include "vorschaubild.h"

#include "plattform/systemdrucker.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// There are 1440 twips to an inch, so 11906 twips at 96 pixels per inch give 793.7, which rounds
// to 794.
int Pixel(double twips, double pixelJeZoll) {
    return int(std::lround(twips * pixelJeZoll / 1440.0));
}

} // namespace

QImage BlattBild(const Vorschaublatt& blatt, const Systemdrucker::Blattmasse& masse,
                 double pixelJeZoll) {
    const QRect& papier = masse.papier;
    const QSize groesse(std::max(1, Pixel(papier.width(), pixelJeZoll)),
                        std::max(1, Pixel(papier.height(), pixelJeZoll)));
    QImage bild(groesse, QImage::Format_RGB32);
    // Fonts take their size in points from the picture's resolution.
    const int proMeter = int(std::lround(pixelJeZoll / 0.0254));
    bild.setDotsPerMeterX(proMeter);
    bild.setDotsPerMeterY(proMeter);
    bild.fill(Qt::white);

    // Drawings are placed in twips of the printable area, so its corner is moved by the paper's
    // offset: a papier.x of -360 at 96 dpi puts it 24 pixels in.
    const QPointF ursprung(-papier.x() * pixelJeZoll / 1440.0, -papier.y() * pixelJeZoll / 1440.0);
    {
        // The scope ends the printer's drawing before the second painter opens the same image.
        Systemdrucker drucker(bild, ursprung);
        BlattZeichnen(blatt, drucker);
        drucker.DokumentBeenden();
    }

    QPainter maler(&bild);
    maler.translate(ursprung);
    auto rechteck = [&](const QRect& twips) {
        return QRectF(twips.x() * pixelJeZoll / 1440.0, twips.y() * pixelJeZoll / 1440.0,
                      twips.width() * pixelJeZoll / 1440.0, twips.height() * pixelJeZoll / 1440.0);
    };
    if (masse.bereich != papier) {
        maler.setPen(QPen(QColor(160, 160, 160), 0, Qt::DotLine));
        maler.drawRect(rechteck(masse.bereich));
    }
    // The corner where the lost lines would have gone.
    const double schenkel = std::max(6.0, pixelJeZoll / 12);
    maler.setPen(QPen(QColor(220, 0, 0), std::max(1.5, pixelJeZoll / 96)));
    for (const QRect& feld : blatt.abgeschnitten) {
        const QRectF r = rechteck(feld);
        const QPointF ecke = r.bottomRight();
        maler.drawLine(ecke, ecke - QPointF(schenkel, 0));
        maler.drawLine(ecke, ecke - QPointF(0, schenkel));
    }
    return bild;
}
