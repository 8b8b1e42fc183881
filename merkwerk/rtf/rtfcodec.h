#pragma once

// The rich-text codec: converts between the RTF of the rich-text fields and
// the pair that a card stores, the plain text and the Formatkette.
//
// Plain text (QString): the characters as the field shows them. A paragraph
// end is CR LF, a tab is U+0008, a bullet is U+2022 (the character 149 of
// code page 1252); braces and backslash stand as themselves.
//
// Formatkette: see format/formatkette.h.
//
// RTF (QString): the dialect of the rich-text fields. A character of code
// page 1252 above 127 is written \'XX, a character that 1252 cannot hold
// \uN? (N the signed UTF-16 unit; a surrogate pair gives two); both are read
// back as that character.
//
// Failures: a colour reference behind the 16th entry of the incoming colour
// table goes to the error handler under Orte::RTFZerlegen (Ignore drops that control
// word). A Formatkette that does not fit its plain text shows "Fehler bei
// RTF-Codierung" once per call and is used as far as it goes. Every input is
// safe: nothing here reads outside its data.

#include "format/farbliste.h"
#include "format/formatkette.h"

#include <QByteArray>
#include <QString>

#include <array>

// The colour table entry of a colour, "\red0\green0\blue255" for index 1;
// empty for an index outside the list.
QString FarbeRTF(int index);

// For each entry of an incoming colour table, in its order, the Farbliste
// index whose RTF form equals the entry exactly, or -1.
using Farbzuordnung = std::array<qint16, FarbAnzahl>;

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

// The document form without the message, for a caller that reports the
// damage its own way: beschaedigt tells whether the Formatkette did not fit.
QString RTFDokumentAufbauen(const QString& klartext, const QByteArray& formatkette,
                            bool& beschaedigt);

inline const QString RTFCodierungsfehler = QStringLiteral("Fehler bei RTF-Codierung");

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

// Replaces every occurrence of suche (case-sensitive) from left to right; a
// replacement is never searched again, and an occurrence formed where the
// pieces join is not found. An empty suche changes nothing.
void ErsetzenAlle(QString& text, const QString& suche, const QString& ersatz);

// ErsetzenAlle with an empty replacement.
void EntfernenAlle(QString& text, const QString& suche);
