/*
 * Converts between the field's fully resolved run attributes (Zeichenformat) and Qt character
 * formats, and between colours and the old platform's integer colour value or the nearest entry of
 * the 16-colour list. FormatAuslesen takes each attribute a Qt format leaves unset from the base
 * font. FormatBauen sets every attribute explicitly. Both sides keep the exact baseline offset in
 * twips in kVersatzEigenschaft; VersatzSetzen derives Qt's drawing percentage from it and the font
 * size.
 */
#include "rtfformat.h"

#include <QStringList>

namespace richtext {

// Example: pure red (255, 0, 0) gives 255, and white gives 255 + 65280 + 16711680 = 16777215.
int Farbwert(QRgb farbe) {
    return qRed(farbe) + 256 * qGreen(farbe) + 65536 * qBlue(farbe);
}

QRgb FarbeVonWert(int wert) {
    // Bits above the lowest 24 are masked off, so 16777216 comes back as black.
    return qRgb(wert & 0xFF, (wert >> 8) & 0xFF, (wert >> 16) & 0xFF);
}

// Uses the squared RGB distance. Only a strictly smaller distance replaces the best, so on a tie
// the lower index wins.
int NaechsteListenfarbe(QRgb farbe) {
    int beste = 0;
    // -1 means no candidate yet, since every real distance is at least 0.
    long bester = -1;
    for (int i = 0; i < int(kFarbliste.size()); ++i) {
        const long dr = qRed(farbe) - qRed(kFarbliste[i]);
        const long dg = qGreen(farbe) - qGreen(kFarbliste[i]);
        const long db = qBlue(farbe) - qBlue(kFarbliste[i]);
        const long abstand = dr * dr + dg * dg + db * db;
        if (bester < 0 || abstand < bester) {
            bester = abstand;
            beste = i;
        }
    }
    return beste;
}

QString Schriftname(const QTextCharFormat& format) {
    // The FontFamilies list is preferred over the single FontFamily, and only its first name
    // counts.
    if (format.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList namen = format.property(QTextFormat::FontFamilies).toStringList();
        if (!namen.isEmpty()) return namen.first().trimmed();
    }
    if (format.hasProperty(QTextFormat::FontFamily))
        return format.stringProperty(QTextFormat::FontFamily).trimmed();
    return {};
}

Zeichenformat FormatAuslesen(const QTextCharFormat& format, const QFont& grund) {
    Zeichenformat z;
    z.schrift = Schriftname(format);
    if (z.schrift.isEmpty()) z.schrift = grund.family();
    z.punkte = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                              : grund.pointSizeF();
    // Any weight from DemiBold upward reads as bold, so a semibold run from foreign RTF becomes
    // bold.
    z.fett = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() >= QFont::DemiBold
                                                         : grund.bold();
    z.kursiv = format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : grund.italic();
    z.unterstrichen = format.hasProperty(QTextFormat::TextUnderlineStyle) ||
                              format.hasProperty(QTextFormat::FontUnderline)
                          ? format.fontUnderline()
                          : grund.underline();
    // intProperty gives 0 when the property is absent, which reads as no offset.
    z.versatz = format.intProperty(kVersatzEigenschaft);
    const QBrush pinsel = format.foreground();
    // Alpha is forced opaque so the value matches the qRgb colours of the list. Without a brush,
    // the black default of Zeichenformat stays.
    if (pinsel.style() != Qt::NoBrush) z.farbe = pinsel.color().rgb() | 0xFF000000u;
    return z;
}

void VersatzSetzen(QTextCharFormat& format, int twips, double punkte) {
    if (twips == 0) {
        // Zero is stored explicitly, not removed, so merging this format onto a raised run lowers
        // it back.
        format.setProperty(kVersatzEigenschaft, 0);
        format.setBaselineOffset(0);
        return;
    }
    format.setProperty(kVersatzEigenschaft, twips);
    // One point is 20 twips; Qt shifts by a percentage of the font height.
    format.setBaselineOffset(punkte > 0 ? 100.0 * twips / (20.0 * punkte) : 0);
}

QTextCharFormat FormatBauen(const Zeichenformat& z) {
    QTextCharFormat f;
    // An empty name sets no family, so the run falls back to the document's font.
    if (!z.schrift.isEmpty()) f.setFontFamilies(QStringList{z.schrift});
    f.setFontPointSize(z.punkte);
    f.setFontWeight(z.fett ? QFont::Bold : QFont::Normal);
    f.setFontItalic(z.kursiv);
    f.setFontUnderline(z.unterstrichen);
    f.setForeground(QColor::fromRgb(z.farbe));
    VersatzSetzen(f, z.versatz, z.punkte);
    return f;
}

} // namespace richtext
