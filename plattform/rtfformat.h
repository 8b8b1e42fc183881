#pragma once

#include "format/farbliste.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextCharFormat>

#include <array>

// Character formatting as the rich-text field keeps it: what a card can
// store, plus what foreign RTF may bring along.
namespace richtext {

// The program's 16 colours as red, green, blue (index 0 black ... 15 light
// grey). The card file stores only these.
inline constexpr std::array<QRgb, FarbAnzahl> kFarbliste = FarbenRgb();

// Colour value of the old platform: red + 256 * green + 65536 * blue.
int Farbwert(QRgb farbe);
QRgb FarbeVonWert(int wert);

// Index of the list colour closest to the given one.
int NaechsteListenfarbe(QRgb farbe);

// Raised (positive) or lowered baseline in twips, kept exactly beside the
// percentage Qt uses for drawing.
inline constexpr int kVersatzEigenschaft = QTextFormat::UserProperty + 1;

// The attributes of one run, fully resolved against the field's base font.
struct Zeichenformat {
    QString schrift;
    double punkte = 10;
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    int versatz = 0; // twips
    QRgb farbe = qRgb(0, 0, 0);

    bool operator==(const Zeichenformat&) const = default;
};

// Reads a Qt format; whatever it leaves unset comes from the base font.
Zeichenformat FormatAuslesen(const QTextCharFormat& format, const QFont& grund);

// A format that sets every attribute explicitly.
QTextCharFormat FormatBauen(const Zeichenformat& z);

// Sets the offset and the drawing baseline that goes with the size.
void VersatzSetzen(QTextCharFormat& format, int twips, double punkte);

// Family name of a format, empty when it names none.
QString Schriftname(const QTextCharFormat& format);

} // namespace richtext
