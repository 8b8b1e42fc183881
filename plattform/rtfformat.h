#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextCharFormat>

#include <array>

// Character formatting as the rich-text field keeps it: what a card can
// store, plus what foreign RTF may bring along.
namespace richtext {

// The program's 16 colours as red, green, blue (index 0 black ... 15 light
// grey). The card file stores only these; the codec keeps its own copy.
inline constexpr std::array<QRgb, 16> kFarbliste = {
    qRgb(0, 0, 0),     qRgb(0, 0, 255),   qRgb(0, 255, 255),   qRgb(0, 255, 0),
    qRgb(255, 0, 255), qRgb(255, 0, 0),   qRgb(255, 255, 0),   qRgb(255, 255, 255),
    qRgb(0, 0, 128),   qRgb(0, 128, 128), qRgb(0, 128, 0),     qRgb(128, 0, 128),
    qRgb(128, 0, 0),   qRgb(128, 128, 0), qRgb(128, 128, 128), qRgb(192, 192, 192),
};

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
