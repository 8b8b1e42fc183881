#pragma once

// The Formatkette (QByteArray, any byte 0..255, NUL included) that a card
// stores beside the plain text of its term and definition: a sequence of
// records, each made of the position (high byte, low byte), the number n of
// code bytes (1..255) and n Formatcode values. The position counts the
// plain-text characters (UTF-16 units) in front of the point where the codes
// take effect. The first record may be the font table record: the code 144,
// the text of font 0, the byte 145, the text of font 1, and so on (at most
// 16 fonts); a font's text is its declaration from the font table without
// "{\f", such as "2\fswiss\fprq2 Arial".
//
// Every input is safe: nothing here reads outside its data.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <vector>

// Values of the Formatkette codes.
namespace Formatcode {
inline constexpr unsigned char Schrift = 128;        // + n: font n, 0..15
inline constexpr unsigned char Schrifttabelle = 144; // font table record follows
inline constexpr unsigned char Schrifttrenner = 145; // + j: ends font j of the table, 0..15
inline constexpr unsigned char Groesse = 160;        // + p: p points, 4..30
inline constexpr unsigned char Hoch = 191;           // + k: raised k half points, 1..16
inline constexpr unsigned char Tief = 207;           // + k: lowered k half points, 1..16
inline constexpr unsigned char Farbe = 224;          // + c: colour c of the Farbliste
inline constexpr unsigned char Unterstrichen = 252;
inline constexpr unsigned char Kursiv = 253;
inline constexpr unsigned char Fett = 254;
inline constexpr unsigned char Normal = 255; // back to plain text
} // namespace Formatcode

// The highest position a record can hold. Format changes further into a text
// are not recorded; the text itself is kept.
inline constexpr int FormatpositionMax = 65535;

// The most codes one record holds.
inline constexpr int FormatcodesMax = 255;

// What one code byte says; a byte that is no code says nothing (Keine).
struct Formatangabe {
    enum Art {
        Keine,
        Schrift,        // wert: font 0..15
        Schrifttabelle, // the rest of the record is the font table
        Groesse,        // wert: points 4..30
        Hoch,           // wert: half points 1..16
        Tief,           // wert: half points 1..16
        Farbe,          // wert: colour 0..15
        Unterstrichen,
        Kursiv,
        Fett,
        Normal,
    };
    Art art = Keine;
    int wert = 0;
};

Formatangabe FormatcodeDeuten(unsigned char code);

// A byte of the font table that ends a font (145 to 160).
inline bool IstSchrifttrenner(unsigned char b) {
    return b >= Formatcode::Schrifttrenner && b <= Formatcode::Schrifttrenner + 15;
}

// One record as offsets into its Formatkette.
struct Formatsatzlage {
    int position = 0;
    qsizetype anfang = 0;
    qsizetype laenge = 0;
};

// Splits a Formatkette into records, in order. A record whose count runs
// past the end keeps the codes that are there, and a tail too short for a
// record head is dropped; both make the result false.
bool FormatsaetzeFinden(QByteArrayView kette, std::vector<Formatsatzlage>& saetze);

// The records in front of the first one that lies behind position: the
// formatting of the text's first position characters, as far as the
// records reach it in order.
QByteArray FormatketteBis(const QByteArray& formatkette, int position);

// One record of a Formatkette.
struct Formatsatz {
    int position = 0;
    QByteArray codes;
};

// FormatsaetzeFinden with each record's codes copied out.
bool FormatsaetzeLesen(const QByteArray& formatkette, QList<Formatsatz>& saetze);

// Appends a record; nothing for empty codes. More than 255 codes become
// several records at the same position; a longer font table keeps as many
// whole fonts as fit into one record.
void FormatsatzAnfuegen(QByteArray& formatkette, const QByteArray& codes, quint16 position);
