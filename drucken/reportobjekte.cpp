/*
 * Prints a report card's text, field, combined and frame objects. A template's *name* placeholders
 * are replaced first (PlatzhalterErsetzen, Ersatz). TextUmbrechen then wraps the result word by
 * word to the object's width, and ZeileDrucken prints each line. Each printed line advances
 * d.zeilenVersatz, and Abschneiden marks the object as cut once the next line no longer fits.
 * Objects with nothing to print can pull later objects up through d.verschiebung (LeerIgnorieren),
 * which every y position here adds. Printer calls run inside Schritt with the location of the
 * procedure that makes them.
 */
#include "druck.h"

#include "drucken/hilfen.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "plattform/codepage1252.h"

namespace {

// Test prints show this text in place of the tree path and tree line, which exist only for real
// records.
const QString kNurInDatenbank = QStringLiteral("Feld nur in Datenbank verfügbar");

// Size of plain text; 0 or less prints at 10 points.
int KlartextGroesse(const Reportobjekt& o) {
    return o.wert[Obj::Groesse] > 0 ? o.wert[Obj::Groesse] : 10;
}

// breite stays 0 unless the measurement inside the step assigns it.
int Breite(Druck& d, const QString& text, Prozedur prozedur) {
    int breite = 0;
    Schritt(d.Ort(prozedur), [&] { breite = d.drucker.TextBreite(text); });
    return breite;
}

// Each value is its own step: a font name the printer refuses leaves the
// size and attributes still set.
void KlartextSchriftSetzen(Druck& d) {
    const Reportobjekt& o = d.Objekt();
    const QString ort = d.Ort(Prozedur::TextUmbrechen);
    Drucker& dr = d.drucker;
    Schritt(ort, [&] { dr.Schriftname(o.schrift); });
    Schritt(ort, [&] { dr.Schriftgroesse(KlartextGroesse(o)); });
    Schritt(ort, [&] {
        dr.Fett(o.wert[Obj::Fett] != 0);
        dr.Kursiv(o.wert[Obj::Kursiv] != 0);
        dr.Unterstrichen(o.wert[Obj::Unterstrichen] != 0);
        dr.Textfarbe(Farbe(o.wert[Obj::Farbe]));
    });
}

// Maps an upper-cased placeholder name to its text. P is the page number, S the total pages, D
// today's date, N the Laufnummer field (1 in a test print), BAUM and TITEL the tree path or line
// of the entry. "(" and ")" stay as they are, a number from 0 to 255 becomes that code-page-1252
// character, and any other name is returned unchanged.
QString Ersatz(Druck& d, const QString& name, int eintrag) {
    const bool test = d.quelle.Testdruck();
    const QString ort = d.Ort(Prozedur::PlatzhalterErsetzen);
    if (name == QStringLiteral("P")) return QString::number(d.seite);
    if (name == QStringLiteral("S")) return QString::number(d.seitenGesamt);
    if (name == QStringLiteral("D")) {
        // Only the first D of a run asks the source for the date; later ones reuse d.heute, so
        // every page of the run shows the same day.
        if (!d.heute.isValid()) d.heute = d.quelle.Heute();
        return d.heute.toString(QStringLiteral("dd.MM.yy"));
    }
    if (name == QStringLiteral("N")) {
        if (test) return QStringLiteral("1");
        QString wert;
        Schritt(ort,
                [&] { wert = d.quelle.Feld(QStringLiteral("Laufnummer")).value_or(QString()); });
        return wert;
    }
    if (name == QStringLiteral("BAUM") || name == QStringLiteral("TITEL")) {
        if (test) return kNurInDatenbank;
        QString wert;
        Schritt(ort, [&] {
            wert = name == QStringLiteral("BAUM") ? d.quelle.BaumPfad(eintrag)
                                                  : d.quelle.BaumZeile(eintrag);
        });
        return wert;
    }
    if (name == QStringLiteral("(") || name == QStringLiteral(")")) return name;
    // An empty name is not treated as a number.
    bool nurZiffern = !name.isEmpty();
    for (QChar c : name)
        nurZiffern = nurZiffern && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (nurZiffern) {
        bool ok = false;
        // toUInt fails on values too large for uint, and codes above 255 are skipped; both return
        // the digits unchanged, so "300" prints as "300".
        const uint code = name.toUInt(&ok);
        if (ok && code <= 255) return BlankEntfernen(QString(QChar(cp1252::Zeichen(uchar(code)))));
    }
    return name;
}

} // namespace

// "**" gives a literal star and "*name*" is replaced through Ersatz. A star with no closing
// partner is kept, with all text after it, unchanged. Example: "Seite *p* von *S*" on page 2 of 5
// gives "Seite 2 von 5", and "a**b" gives "a*b".
QString PlatzhalterErsetzen(Druck& d, const QString& text, int eintrag) {
    const QChar stern = QLatin1Char('*');
    QString ergebnis;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype a = text.indexOf(stern, pos);
        if (a < 0) break;
        if (a + 1 < text.size() && text[a + 1] == stern) {
            ergebnis += QStringView(text).mid(pos, a - pos);
            ergebnis += stern;
            pos = a + 2;
            continue;
        }
        const qsizetype b = text.indexOf(stern, a + 1);
        // No closing star: the loop ends and the tail from pos, including this star, is appended
        // as is.
        if (b < 0) break;
        ergebnis += QStringView(text).mid(pos, a - pos);
        ergebnis += Ersatz(d, text.mid(a + 1, b - a - 1).toUpper(), eintrag);
        pos = b + 1;
    }
    ergebnis += QStringView(text).mid(pos);
    return ergebnis;
}

// Allows an object to run past its own height only in one-column layouts with its flag set. The
// offset must also stay below the page height less AusgleichY, less the bottom margin unless the
// object is placed once per sheet. Example: height 16000, AusgleichY 500, bottom margin 400 gives
// a limit of 15100, so an offset of 15000 may grow and 15200 may not.
bool HoeheVariabel(const Druck& d, int versatz) {
    const Seiteneinstellung& s = d.report.seite;
    const Reportobjekt& o = d.Objekt();
    if (s[Seite::Spalten] != 1 || !FlagAn(o.wert[Obj::VariableHoehe])) return false;
    qint64 grenze = qint64(s[Seite::Hoehe]) - s[Seite::AusgleichY];
    if (o.wert[Obj::Platzierung] != EinmalJeBlatt) grenze -= s[Seite::RandUnten];
    return versatz < grenze;
}

bool ZeileDrucken(Druck& d, const QString& zeile) {
    const Reportobjekt& o = d.Objekt();
    // A line is 20 units high per point, so 10 points gives 200.
    const qint64 hoehe = qint64(KlartextGroesse(o)) * 20;
    const int versatz = d.zeilenVersatz;
    // The first line (offset 0) always prints, however tall. Later lines are cut when their bottom
    // passes the object's height. Example: height 500, 10 points, 120%: lines print at 0 and 240,
    // and the next at 480 would end at 680, so the object is cut.
    if (versatz > 0 && versatz + hoehe > o.wert[Obj::Hoehe] &&
        !HoeheVariabel(d, Klemmen(versatz + hoehe))) {
        Abschneiden(d);
        return false;
    }
    qint64 xVersatz = 0;
    const int ausrichtung = o.wert[Obj::Ausrichtung];
    // Alignment 1 centres using half the free width through Abrunden, 2 aligns right, and any
    // other value aligns left. A line wider than the box gives negative free width and moves left
    // of the object.
    if (ausrichtung == 1 || ausrichtung == 2) {
        const qint64 frei = qint64(o.wert[Obj::Breite]) - Breite(d, zeile, Prozedur::ZeileDrucken);
        xVersatz = ausrichtung == 1 ? Abrunden(frei, 2) : frei;
    }
    const int x = Klemmen(qint64(d.ursprungX) + o.wert[Obj::Links] + xVersatz);
    const int y = Klemmen(qint64(d.ursprungY) + o.wert[Obj::Oben] + versatz + d.verschiebung);
    // An empty line is not drawn but still advances the offset, so consecutive line breaks leave
    // blank lines.
    if (!zeile.isEmpty()) {
        Schritt(d.Ort(Prozedur::ZeileDrucken), [&] {
            d.drucker.PositionSetzen(x, y);
            d.drucker.Text(zeile);
        });
    }
    // The next line starts at height × Prozent / 100, rounded through RundenGerade: 200 × 120 /
    // 100 = 240.
    d.zeilenVersatz = Klemmen(versatz + RundenGerade(hoehe * o.wert[Obj::Prozent], 100));
    return true;
}

// The printer is given the object's whole box at its shifted position, not the position of the
// line that failed.
void Abschneiden(Druck& d) {
    const Reportobjekt& o = d.Objekt();
    const QRect feld(Klemmen(qint64(d.ursprungX) + o.wert[Obj::Links]),
                     Klemmen(qint64(d.ursprungY) + o.wert[Obj::Oben] + d.verschiebung),
                     o.wert[Obj::Breite], o.wert[Obj::Hoehe]);
    Schritt(d.Ort(Prozedur::ZeileDrucken), [&] { d.drucker.Abgeschnitten(feld); });
}

// Words end after a blank, a "-" or the character with code 8. A CR ends the word before it, is
// dropped together with a following LF, and forces a line break.
void TextUmbrechen(Druck& d, const QString& text) {
    if (text.isEmpty()) return;
    KlartextSchriftSetzen(d);
    const int objektBreite = d.Objekt().wert[Obj::Breite];
    d.zeilenVersatz = 0;
    // Most texts are one line. A text no wider than the object is not
    // wider at any word before its end either, so the wrap below would
    // give that one line; it is printed without measuring word by word.
    if (!text.contains(QLatin1Char('\r')) &&
        Breite(d, text, Prozedur::TextUmbrechen) <= objektBreite) {
        ZeileDrucken(d, text);
        return;
    }
    // A blank's width is subtracted from lines ending in a blank, so a trailing blank never pushes
    // a word to the next line.
    const int blank = Breite(d, QStringLiteral(" "), Prozedur::TextUmbrechen);
    QString zeile;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype ende = text.size();
        for (qsizetype i = pos; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QChar(8)) {
                ende = i + 1;
                break;
            }
        }
        QString wort;
        bool umbruch = false;
        // A CR found before the word's end splits the word there.
        const qsizetype cr = text.indexOf(QLatin1Char('\r'), pos);
        if (cr >= 0 && cr < ende) {
            wort = text.mid(pos, cr - pos);
            pos = cr + 1;
            if (pos < text.size() && text[pos] == QLatin1Char('\n')) ++pos;
            umbruch = true;
        } else {
            wort = text.mid(pos, ende - pos);
            pos = ende;
        }
        // The word goes on the line to be measured there, and off again
        // when the line gets too wide.
        const qsizetype bisher = zeile.size();
        zeile += wort;
        const int breite = Breite(d, zeile, Prozedur::TextUmbrechen) -
                           (wort.endsWith(QLatin1Char(' ')) ? blank : 0);
        // A word too wide for an empty line stays on it and runs past the box.
        if (breite > objektBreite && bisher > 0) {
            zeile.truncate(bisher);
            // Once a line is cut off, the rest of the text is dropped.
            if (!ZeileDrucken(d, zeile)) return;
            zeile = wort;
        }
        // A forced break prints the line, the word included, even when it is empty.
        if (umbruch) {
            if (!ZeileDrucken(d, zeile)) return;
            zeile.clear();
        }
    }
    // The last line, without a closing break, is printed here.
    if (!zeile.isEmpty()) ZeileDrucken(d, zeile);
}

// Lowers d.verschiebung by the object's height, so every later object on the page moves up into
// its place.
void LeerIgnorieren(Druck& d) {
    const Reportobjekt& o = d.Objekt();
    if (FlagAn(o.wert[Obj::LeerIgnorieren])) {
        d.verschiebung = Klemmen(qint64(d.verschiebung) - o.wert[Obj::Hoehe]);
    }
}

// A test print takes the object's caption from the source instead of its content; both go through
// placeholder replacement.
void TextObjektDrucken(Druck& d, int eintrag) {
    const QString vorlage =
        d.quelle.Testdruck() ? d.quelle.Beschriftung(d.objekt) : d.Objekt().inhalt;
    const QString text = PlatzhalterErsetzen(d, vorlage, eintrag);
    if (text.isEmpty())
        LeerIgnorieren(d);
    else
        TextUmbrechen(d, text);
}

// The content names a field, and Zusatz above 0 limits the value to that many characters. Content
// containing "RTF" means formatted text: the part before "RTF" names the plain-text field, and the
// whole content asks the source for the format string. Example: "BegriffRTF" reads field
// "Begriff".
void FeldObjektDrucken(Druck& d) {
    Reportobjekt& o = d.Objekt();
    const QString ort = d.Ort(Prozedur::FeldObjektDrucken);
    const int zeichen = o.wert[Obj::Zusatz];
    auto kuerzen = [zeichen](QString wert) {
        if (zeichen > 0 && zeichen < wert.size()) wert.truncate(zeichen);
        return wert;
    };
    bool gedruckt = false;
    const qsizetype rtf = o.inhalt.indexOf(QStringLiteral("RTF"));
    if (d.quelle.Testdruck()) {
        const QString text = kuerzen(d.quelle.Beschriftung(d.objekt));
        TextUmbrechen(d, text);
        gedruckt = !text.isEmpty();
    } else if (rtf < 0) {
        QString wert;
        Schritt(ort, [&] { wert = d.quelle.Feld(o.inhalt).value_or(QString()); });
        wert = kuerzen(wert);
        TextUmbrechen(d, wert);
        gedruckt = !wert.isEmpty();
    } else {
        QString klartext;
        QByteArray formatkette;
        Schritt(ort, [&] { klartext = d.quelle.Feld(o.inhalt.left(rtf)).value_or(QString()); });
        Schritt(ort, [&] { formatkette = d.quelle.Formatkette(o.inhalt); });
        // Text and formats together go to RTFDrucken; without text nothing prints and the object
        // counts as empty.
        if (!klartext.isEmpty() && !formatkette.isEmpty()) {
            RTFDrucken(d, klartext, formatkette);
            gedruckt = true;
        } else if (!klartext.isEmpty()) {
            // Plain text without formats takes the card's default look; it
            // stays on the object until the report is read again.
            o.schrift = QStringLiteral("Arial");
            o.wert[Obj::Groesse] = 10;
            o.wert[Obj::Fett] = 0;
            o.wert[Obj::Kursiv] = 0;
            o.wert[Obj::Unterstrichen] = 0;
            o.wert[Obj::Hoch] = 0;
            o.wert[Obj::Farbe] = 0;
            o.wert[Obj::Prozent] = 120;
            o.wert[Obj::Ausrichtung] = 0;
            TextUmbrechen(d, klartext);
            gedruckt = true;
        }
    }
    // TextUmbrechen returns at once on empty text, so this is the only effect of an empty value.
    if (!gedruckt) LeerIgnorieren(d);
}

// The definition mixes literal text, which goes through placeholder replacement, with references
// "(Name)" or "(Name,n)". A reference becomes the field's value shortened to n characters, but
// only when the name is among the source's field names (case-sensitive); otherwise it is dropped.
// A test print shows the name itself.
void KombiObjektDrucken(Druck& d, int eintrag) {
    const QString ort = d.Ort(Prozedur::KombiObjektDrucken);
    const bool test = d.quelle.Testdruck();
    const QString& definition = d.Objekt().inhalt;
    QStringList felder;
    bool felderGelesen = false;
    QString ergebnis;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype auf = definition.indexOf(QLatin1Char('('), pos);
        const qsizetype zu = definition.indexOf(QLatin1Char(')'), pos);
        // With no pair left, or with ")" before "(", all remaining text is treated as literal;
        // "a)b(c)" stays one literal piece.
        if (auf < 0 || zu < 0 || zu < auf) {
            ergebnis += PlatzhalterErsetzen(d, definition.mid(pos), eintrag);
            break;
        }
        ergebnis += PlatzhalterErsetzen(d, definition.mid(pos, auf - pos), eintrag);
        const QString bezug = definition.mid(auf + 1, zu - auf - 1);
        const qsizetype komma = bezug.indexOf(QLatin1Char(','));
        const QString name = komma < 0 ? bezug : bezug.left(komma);
        const int zeichen = komma < 0 ? 0 : ZahlLesen(QStringView(bezug).mid(komma + 1));
        if (test) {
            ergebnis += name;
        } else {
            // Field names are fetched once per object, at its first reference.
            if (!felderGelesen) {
                Schritt(ort, [&] { felder = d.quelle.Feldnamen(); });
                felderGelesen = true;
            }
            if (felder.contains(name, Qt::CaseSensitive)) {
                QString wert;
                Schritt(ort, [&] { wert = d.quelle.Feld(name).value_or(QString()); });
                if (zeichen > 0 && zeichen < wert.size()) wert.truncate(zeichen);
                ergebnis += wert;
            }
        }
        pos = zu + 1;
    }
    // Emptiness is judged after BlankEntfernen; an empty result counts as nothing printed.
    ergebnis = BlankEntfernen(ergebnis);
    if (ergebnis.isEmpty())
        LeerIgnorieren(d);
    else
        TextUmbrechen(d, ergebnis);
}

// The frame is filled only when Prozent is exactly 100, and it is drawn at the object's shifted
// position.
void RahmenObjektDrucken(Druck& d) {
    const Reportobjekt& o = d.Objekt();
    const int x = Klemmen(qint64(d.ursprungX) + o.wert[Obj::Links]);
    const int y = Klemmen(qint64(d.ursprungY) + o.wert[Obj::Oben] + d.verschiebung);
    Schritt(d.Ort(Prozedur::RahmenObjektDrucken), [&] {
        d.drucker.PositionSetzen(x, y);
        d.drucker.Rechteck(o.wert[Obj::Breite], o.wert[Obj::Hoehe], o.wert[Obj::Prozent] == 100,
                           Farbe(o.wert[Obj::Farbe]));
    });
}
