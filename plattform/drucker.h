#pragma once

// The printer as the print engine sees it. Positions and sizes are twips
// from the top-left corner of the printable area; the printer keeps a
// current position like a pen. Failures throw Fehler; a font name or size
// the printer does not take throws Fehler with number 380.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace DruckerFehler {
constexpr int UngueltigerWert = 380;
constexpr int Druckerfehler = 482;
} // namespace DruckerFehler

class Drucker {
  public:
    virtual ~Drucker() = default;

    virtual void PositionSetzen(int x, int y) = 0;
    virtual int X() const = 0;
    virtual int Y() const = 0;

    virtual void Schriftname(const QString& name) = 0;
    virtual void Schriftgroesse(double punkte) = 0;
    virtual void Fett(bool an) = 0;
    virtual void Kursiv(bool an) = 0;
    virtual void Unterstrichen(bool an) = 0;
    virtual void Textfarbe(const QColor& farbe) = 0;

    // Prints at the current position, top of the text at y; the position
    // then stands at the end of the text.
    virtual void Text(const QString& text) = 0;
    virtual int TextBreite(const QString& text) = 0;
    // Ascent of the current font in device pixels.
    virtual double Oberlaenge() = 0;
    virtual int PixelJeZoll() const = 0;

    // A thin line in the text colour from the current position by (dx, dy);
    // the position moves to its end.
    virtual void Linie(int dx, int dy) = 0;
    // A rectangle from the current position, outline or filled.
    virtual void Rechteck(int breite, int hoehe, bool gefuellt, const QColor& farbe) = 0;
    // Draws the part `quelle` (picture pixels) of the picture stretched into
    // `ziel` (twips).
    virtual void Bild(const QImage& bild, const QRectF& quelle, const QRect& ziel) = 0;
    // The pen replaces what lies below.
    virtual void ZeichenmodusKopieren() = 0;

    // Ends the sheet; the next drawing starts a new one.
    virtual void SeiteBeenden() = 0;
    // Ends the document; right after SeiteBeenden this adds no empty sheet.
    // Ending it again does nothing.
    virtual void DokumentBeenden() = 0;

    // The fonts the printer has; the first one is the fallback.
    virtual QStringList Schriften() const = 0;

    // Lines of the text in `feld` (twips) were left out: the box was full.
    // Paper shows nothing of it; the preview marks the box.
    virtual void Abgeschnitten(const QRect& feld) { Q_UNUSED(feld); }
};
