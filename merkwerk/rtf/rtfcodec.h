#pragma once

// The rich-text codec: converts between the RTF of the rich-text fields and
// the pair that a card stores, the plain text and the Formatkette.
//
// Plain text (QString): the characters as the field shows them. A paragraph
// end is CR LF, a tab is U+0008, a bullet is U+2022 (the character 149 of
// code page 1252); braces and backslash stand as themselves.
//
// Formatkette (QByteArray, any byte 0..255, NUL included): a sequence of
// records, each made of the position (high byte, low byte), the number n of
// code bytes (1..255) and n Formatcode values. The position counts the
// plain-text characters (UTF-16 units) in front of the point where the codes
// take effect. The first record may be the font table record: the code 144,
// the text of font 0, the byte 145, the text of font 1, and so on (at most
// 16 fonts); a font's text is its declaration from the font table without
// "{\f", such as "2\fswiss\fprq2 Arial".
//
// RTF (QString): the dialect of the rich-text fields. A character of code
// page 1252 above 127 is written \'XX, a character that 1252 cannot hold
// \uN? (N the signed UTF-16 unit; a surrogate pair gives two); both are read
// back as that character.
//
// Failures: a colour reference behind the 16th entry of the incoming colour
// table goes to the error handler under "1_25" (Ignore drops that control
// word). A Formatkette that does not fit its plain text shows "Fehler bei
// RTF-Codierung" once per call and is used as far as it goes. Every input is
// safe: nothing here reads outside its data.

#include "merkwerk/rtf/farbliste.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Values of the Formatkette codes.
namespace Formatcode {
inline constexpr unsigned char Schrift = 128;        // + n: font n, 0..15
inline constexpr unsigned char Schrifttabelle = 144; // font table record follows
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

// Splits the RTF of a rich-text field into plain text and Formatkette.
void RTFZerlegen(const QString& rtf, QString& klartext, QByteArray& formatkette);

// Builds RTF from plain text and Formatkette. dokument: a whole document,
// "{" RTFKopf ... "}". Otherwise a fragment without header and outer braces
// that begins with anfang (the export passes an empty text). An empty
// Formatkette gives the escaped plain text alone (with braces when
// dokument). The font table record brings the font and colour tables; a
// document whose codes name colours without it gets the colour table behind
// the header.
QString RTFAufbauen(const QString& klartext, const QByteArray& formatkette, bool dokument,
                    const QString& anfang = {});

// "\rtf1\ansi\deff0\deftab720", without the opening brace.
QString RTFKopf();

// Appends "{\colortbl", the RTF forms of the 16 colours each ended by ";",
// and "}". There is no empty first entry, so \cf0 is black.
void RTFFarbtabelle(QString& text);

// The steps below work on the text in its intermediate form, where the
// characters U+0010, U+0011 and U+0012 stand for a literal "{", "\" and "}"
// (SonderzeichenMaskieren makes them). RTFZerlegen and RTFAufbauen do not go
// through this form, so a real U+0010 in a card is never taken for a brace.

// "{" becomes U+0010, "\" U+0011, "}" U+0012.
void SonderzeichenMaskieren(QString& text);

// The final escaping: characters above 127 as \'XX or \uN?, CR LF as
// CR LF "\par ", a lone CR or LF as \'0D or \'0A, U+0008 as "\tab ", U+0010
// to U+0012 as "\{", "\\", "\}"; with dokument, "{" in front and "}" behind.
void RTFAbschliessen(QString& text, bool dokument);

// Appends the control words of one record's codes. The code 144 turns the
// rest of the codes into the font table group followed by the colour table
// group.
void FormatcodesNachRTF(QString& worte, const QByteArray& codes);

// Appends at most one code for one control word (without its backslash).
// Throws Fehler for "cf" with a number outside 0..15.
void RTFWortNachFormatcode(QByteArray& codes, const QString& wort, const Farbzuordnung& zuordnung);

// Reads the colour table into zuordnung and the font table into a record at
// position 0 of formatkette, then cuts the header and every brace from rtf.
void RTFTabellenLesen(QString& rtf, QByteArray& formatkette, Farbzuordnung& zuordnung);

// Appends a record; nothing for empty codes. More than 255 codes become
// several records at the same position; a longer font table keeps as many
// whole fonts as fit into one record.
void FormatsatzAnfuegen(QByteArray& formatkette, const QByteArray& codes, quint16 position);

// One record of a Formatkette.
struct Formatsatz {
    int position = 0;
    QByteArray codes;
};

// Reads the records in order. A record whose count runs past the end keeps
// the codes that are there, and a tail too short for a record head is
// dropped; both make the result false.
bool FormatsaetzeLesen(const QByteArray& formatkette, QList<Formatsatz>& saetze);

// Replaces every occurrence of suche (case-sensitive) from left to right; a
// replacement is never searched again, and an occurrence formed where the
// pieces join is not found. An empty suche changes nothing.
void ErsetzenAlle(QString& text, const QString& suche, const QString& ersatz);

// ErsetzenAlle with an empty replacement.
void EntfernenAlle(QString& text, const QString& suche);
