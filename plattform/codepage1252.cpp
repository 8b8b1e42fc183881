/*
 * Converts between code page 1252 bytes and UTF-16 characters. Only the 32 codes from 0x80 to 0x9F
 * go through the table; every other byte equals its Latin-1 value.
 */
#include "codepage1252.h"

#include <array>

namespace cp1252 {
namespace {

// 0x80 to 0x9F; the rest of the page equals Latin-1.
constexpr std::array<char16_t, 32> kOberhalb80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t Zeichen(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kOberhalb80[byte - 0x80];
    return byte;
}

int Byte(char16_t zeichen) {
    // Below 0x80 and from 0xA0 to 0xFF, the byte is the code itself. Anything else is looked up in
    // the table, so a character the table does not hold gives -1.
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF)) return zeichen;
    for (int i = 0; i < 32; ++i) {
        if (kOberhalb80[i] == zeichen) return 0x80 + i;
    }
    return -1;
}

QString Dekodieren(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* ziel = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        ziel[i] = QChar(Zeichen(static_cast<unsigned char>(bytes[i])));
    }
    return text;
}

QByteArray Kodieren(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is taken as one character and becomes a single "?", since no pair fits
        // in 1252.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        const int b = Byte(c.unicode());
        bytes.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return bytes;
}

} // namespace cp1252
