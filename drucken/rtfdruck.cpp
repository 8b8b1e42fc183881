/*
 * Prints a field's text with its format string. RTFDrucken locates the format records; each
 * record's codes fill the next format entry, and the text up to the record's position is printed
 * with the current entry. Segments are cut into measured pieces in d.stuecke, and each paragraph
 * is wrapped to the object's width (RTFZeileUmbrechen). Each line is then printed on one baseline
 * (RTFZeileDrucken). d.schriften, d.formate, d.stuecke and d.zeilenVersatz are reset at the start
 * of every RTFDrucken and shared by all steps after it.
 */
#include "druck.h"

#include "drucken/hilfen.h"
#include "format/formatkette.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "plattform/codepage1252.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kArial = QStringLiteral("Arial");

// Room for format entries and text pieces at the start of a text, and by
// how much it grows when full; a card's text seldom needs more.
constexpr size_t kFormatRaum = 151;
constexpr size_t kFormatZuwachs = 100;

// A bounded slice; Qt 6.4's view has no mid().
QByteArrayView Teil(QByteArrayView v, qsizetype pos, qsizetype n = -1) {
    if (pos >= v.size()) return {};
    const qsizetype rest = v.size() - pos;
    return v.sliced(pos, n < 0 || n > rest ? rest : n);
}

// DruckenDoRTFSet fills an unset font and size with the default font and 10 points the first time
// the entry is used.
Formateintrag Ungesetzt() {
    Formateintrag e;
    e.schrift = kUngesetzt;
    e.groesse = kUngesetzt;
    return e;
}

// Sets one printer value. A value the printer refuses (380) is passed over;
// a refused font name is replaced by the printer's first font, and the
// refusal is remembered for the rest of the run.
template <class F> void WertSetzen(Druck& d, const QString& ort, const QString* name, F&& setzen) {
    auto ersteSchrift = [&] {
        const QStringList schriften = d.drucker.Schriften();
        if (!schriften.isEmpty()) d.drucker.Schriftname(schriften.first());
    };
    Schritt(ort, [&] {
        // A name refused before is not sent again; the first font is set directly.
        if (name && d.abgelehnteSchriften.contains(*name)) {
            ersteSchrift();
            return;
        }
        try {
            setzen();
        } catch (const Fehler& f) {
            // Other errors leave the lambda and reach Schritt. Only a font name is remembered as
            // refused; other refused values are simply skipped.
            if (f.nummer != DruckerFehler::UngueltigerWert) throw;
            if (!name) return;
            d.abgelehnteSchriften.insert(*name);
            ersteSchrift();
        }
    });
}

// An index outside the font table, kUngesetzt included, gives an empty name.
QString Schriftname(const Druck& d, int index) {
    return index >= 0 && index < int(d.schriften.size()) ? d.schriften[size_t(index)] : QString();
}

// Each value is its own step, so a refused one leaves the others set; colour is set only by
// DruckenDoRTFSet2.
void SchriftSetzen(Druck& d, const QString& ort, const QString& name, const Formateintrag& e) {
    WertSetzen(d, ort, &name, [&] { d.drucker.Schriftname(name); });
    WertSetzen(d, ort, nullptr, [&] { d.drucker.Schriftgroesse(e.groesse); });
    WertSetzen(d, ort, nullptr, [&] { d.drucker.Fett(e.fett); });
    WertSetzen(d, ort, nullptr, [&] { d.drucker.Kursiv(e.kursiv); });
    WertSetzen(d, ort, nullptr, [&] { d.drucker.Unterstrichen(e.unterstrichen); });
}

int Breite(Druck& d, const QString& text, Prozedur prozedur) {
    int breite = 0;
    Schritt(d.Ort(prozedur), [&] { breite = d.drucker.TextBreite(text); });
    return breite;
}

// Returns 0 when the printer's answer is not assigned inside the step.
double Oberlaenge(Druck& d) {
    double a = 0;
    Schritt(d.Ort(Prozedur::RTFZeileDrucken), [&] { a = d.drucker.Oberlaenge(); });
    return a;
}

// The font table of a record: font j ends at its own separator; its name
// follows the first blank of its declaration.
void SchrifttabelleLesen(Druck& d, QByteArrayView tabelle) {
    qsizetype anfang = 0;
    for (int j = 0; j < 16 && anfang <= tabelle.size(); ++j) {
        qsizetype ende = anfang;
        while (ende < tabelle.size() && uchar(tabelle[ende]) != Formatcode::Schrifttrenner + j)
            ++ende;
        const QByteArrayView deklaration = Teil(tabelle, anfang, ende - anfang);
        const qsizetype blank = deklaration.indexOf(' ');
        d.schriften[size_t(j)] =
            blank < 0 ? QString() : cp1252::Dekodieren(Teil(deklaration, blank + 1).toByteArray());
        if (ende >= tabelle.size()) break;
        anfang = ende + 1;
    }
}

// Cuts a segment printed with entry k into pieces; a piece ends after a
// blank, a "-" (with a ">" right behind it), a tab, or before a line end.
void Zerschneiden(Druck& d, const QString& segment, int k) {
    qsizetype pos = 0;
    while (pos < segment.size()) {
        qsizetype ende = segment.size();
        qsizetype weiter = ende;
        bool absatz = false;
        for (qsizetype i = pos; i < segment.size(); ++i) {
            const QChar c = segment[i];
            if (c == QLatin1Char(' ') || c == QChar(8)) {
                ende = weiter = i + 1;
                break;
            }
            if (c == QLatin1Char('-')) {
                ende = i + 1;
                if (ende < segment.size() && segment[ende] == QLatin1Char('>')) ++ende;
                weiter = ende;
                break;
            }
            if (c == QLatin1Char('\r')) {
                ende = i;
                weiter = i + 1;
                if (weiter < segment.size() && segment[weiter] == QLatin1Char('\n')) ++weiter;
                absatz = true;
                break;
            }
        }
        Textstueck stueck;
        stueck.format = k;
        stueck.text = segment.mid(pos, ende - pos);
        stueck.breite = Breite(d, stueck.text, Prozedur::RTFDrucken);
        stueck.absatzEnde = absatz;
        d.stuecke.push_back(stueck);
        pos = weiter;
    }
}

// Cuts the segment, then wraps every paragraph it closes; false when no
// further line fits.
bool SegmentDrucken(Druck& d, const QString& segment, int k, int& absatzAnfang) {
    DruckenDoRTFSet(d, d.formate[size_t(k)]);
    const int vorher = int(d.stuecke.size());
    Zerschneiden(d, segment, k);
    for (int i = vorher; i < int(d.stuecke.size()); ++i) {
        if (!d.stuecke[size_t(i)].absatzEnde) continue;
        const int erstes = absatzAnfang;
        absatzAnfang = i + 1;
        if (!RTFZeileUmbrechen(d, erstes, i)) return false;
    }
    return true;
}

} // namespace

// Codes only change the values they name and the entry keeps the rest. Flags can only be switched
// on; Normal resets the whole entry to unset. Later codes in the same record override earlier
// ones.
void FormatcodesLesen(Druck& d, QByteArrayView codes, Formateintrag& e) {
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const Formatangabe a = FormatcodeDeuten(uchar(codes[i]));
        switch (a.art) {
        case Formatangabe::Schrift:
            e.schrift = a.wert;
            break;
        case Formatangabe::Schrifttabelle:
            SchrifttabelleLesen(d, Teil(codes, i + 1));
            break;
        case Formatangabe::Groesse:
            e.groesse = a.wert;
            break;
        case Formatangabe::Hoch:
            e.hoch = a.wert;
            break;
        case Formatangabe::Tief:
            e.hoch = -a.wert;
            break;
        case Formatangabe::Farbe:
            e.farbe = a.wert;
            break;
        case Formatangabe::Unterstrichen:
            e.unterstrichen = true;
            break;
        case Formatangabe::Kursiv:
            e.kursiv = true;
            break;
        case Formatangabe::Fett:
            e.fett = true;
            break;
        case Formatangabe::Normal:
            e = Ungesetzt();
            break;
        case Formatangabe::Keine:
            break;
        }
    }
}

// An unset font becomes the index of the default name in the font table, or 0 if absent, while the
// default name itself is sent to the printer. An unset size becomes 10. Both are written back, so
// later sets of this entry use them.
void DruckenDoRTFSet(Druck& d, Formateintrag& e) {
    QString name;
    if (e.schrift == kUngesetzt) {
        const auto arial = std::find(d.schriften.begin(), d.schriften.end(), kArial);
        e.schrift = arial == d.schriften.end() ? 0 : int(arial - d.schriften.begin());
        name = kArial;
    } else {
        name = Schriftname(d, e.schrift);
    }
    if (e.groesse == kUngesetzt) e.groesse = 10;
    SchriftSetzen(d, RTFSetOrt("DruckenDoRTFSet"), name, e);
}

// Sets the entry as it stands; used while wrapping to measure a blank in the piece's own font.
void DruckenDoRTFSet1(Druck& d, const Formateintrag& e) {
    SchriftSetzen(d, RTFSetOrt("DruckenDoRTFSet1"), Schriftname(d, e.schrift), e);
}

// Used while printing, where colour is needed as well.
void DruckenDoRTFSet2(Druck& d, const Formateintrag& e) {
    const QString ort = RTFSetOrt("DruckenDoRTFSet2");
    SchriftSetzen(d, ort, Schriftname(d, e.schrift), e);
    WertSetzen(d, ort, nullptr, [&] { d.drucker.Textfarbe(Farbe(e.farbe)); });
}

void RTFDrucken(Druck& d, const QString& klartext, const QByteArray& formatkette) {
    d.schriften.fill(QString());
    // Entries 0 and 1 start unset and are filled at once. Entry 0 applies to text before the first
    // record, and entry 1 receives the first record's codes.
    d.formate.assign(kFormatRaum, Formateintrag{});
    d.stuecke.clear();
    d.stuecke.reserve(kFormatRaum);
    d.formate[0] = Ungesetzt();
    d.formate[1] = Ungesetzt();
    DruckenDoRTFSet(d, d.formate[0]);
    DruckenDoRTFSet(d, d.formate[1]);
    d.zeilenVersatz = 0;

    std::vector<Formatsatzlage> saetze;
    FormatsaetzeFinden(formatkette, saetze);
    int k = 0;
    int vorher = 0;
    qsizetype textPos = 0;
    int absatzAnfang = 0;
    bool weiter = true;
    // Each record's position is a character index in the text. The text up to it prints with entry
    // k, and its codes go into entry k + 1. Example, "Hallo Welt" with records at 0 and 5: record
    // 0 fills entry 1; record 1 prints "Hallo" with entry 1 and fills entry 2; " Welt" then prints
    // with entry 2 after the loop.
    for (const Formatsatzlage& satz : saetze) {
        if (!weiter) break;
        const int b = satz.position;
        const QByteArrayView codes = QByteArrayView(formatkette).sliced(satz.anfang, satz.laenge);
        // The table grows by kFormatZuwachs before entry k + 1 is written, so that index is always
        // inside it.
        if (size_t(k) + 1 >= d.formate.size()) d.formate.resize(d.formate.size() + kFormatZuwachs);
        QString segment;
        if (b > vorher) {
            segment = klartext.mid(textPos, b - vorher);
            textPos += segment.size();
        }
        FormatcodesLesen(d, codes, d.formate[size_t(k) + 1]);
        // With no new text, because the position did not move past the last one, entry k is only
        // set on the printer.
        if (segment.isEmpty())
            DruckenDoRTFSet(d, d.formate[size_t(k)]);
        else
            weiter = SegmentDrucken(d, segment, k, absatzAnfang);
        ++k;
        vorher = b;
        // Once the text is used up, remaining records are not read.
        if (textPos >= klartext.size()) break;
    }
    if (weiter && textPos < klartext.size()) {
        weiter = SegmentDrucken(d, klartext.mid(textPos), k, absatzAnfang);
    }
    // A last paragraph without a closing CR is wrapped here.
    if (weiter && absatzAnfang < int(d.stuecke.size())) {
        RTFZeileUmbrechen(d, absatzAnfang, int(d.stuecke.size()) - 1);
    }
}

// Fills lines greedily from pieces erstes to letztes and tracks the largest size among non-empty
// pieces for the line height. A piece ending in a blank is counted without that blank. Any other
// piece that is neither the last nor a paragraph end is counted with the next piece's width.
// Example, width 1000: "ab " (600, blank 50) counts 550 and fits; "cd" (500) would make 1100, so
// "ab " prints alone and "cd" starts the last line.
bool RTFZeileUmbrechen(Druck& d, int erstes, int letztes) {
    const int objektBreite = d.Objekt().wert[Obj::Breite];
    int anfang = erstes;
    qint64 breite = 0;
    int hoechstes = d.stuecke[size_t(erstes)].format;
    for (int i = erstes; i <= letztes; ++i) {
        const Textstueck& s = d.stuecke[size_t(i)];
        const Formateintrag& f = d.formate[size_t(s.format)];
        qint64 zugabe = 0;
        if (s.text.endsWith(QLatin1Char(' '))) {
            DruckenDoRTFSet1(d, f);
            zugabe = -Breite(d, QStringLiteral(" "), Prozedur::RTFZeileUmbrechen);
        } else if (!s.absatzEnde && i != letztes) {
            // A word cut by a change of format stays together.
            zugabe = d.stuecke[size_t(i) + 1].breite;
        }
        // The line that is full keeps its own tallest format; the piece that
        // opens the next line does not count for it.
        if (breite + s.breite + zugabe > objektBreite && i > anfang) {
            if (!RTFZeileDrucken(d, anfang, i - 1, hoechstes)) return false;
            anfang = i;
            breite = s.breite;
            hoechstes = s.format;
        } else {
            breite += s.breite;
            if (f.groesse > d.formate[size_t(hoechstes)].groesse && !s.text.isEmpty())
                hoechstes = s.format;
        }
        // The function returns with its last line at the first paragraph end or at letztes, so
        // pieces after a paragraph end in the range are not reached.
        if (s.absatzEnde || i == letztes) return RTFZeileDrucken(d, anfang, i, hoechstes);
    }
    return true;
}

// Uses ZeileDrucken's cut rule with the tallest format's height. Each piece is lowered by the
// difference between the tallest ascent and its own, converted from pixels to twips, and raised by
// hoch × 10. Example: 600 dpi gives 2.4 twips per pixel, so ascents 50 and 30 lower the piece by
// 48, and hoch 3 raises it by 30.
bool RTFZeileDrucken(Druck& d, int erstes, int letztes, int hoechstes) {
    const Reportobjekt& o = d.Objekt();
    const Formateintrag& groesstes = d.formate[size_t(hoechstes)];
    const qint64 hoehe = qint64(groesstes.groesse) * 20;
    const int versatz = d.zeilenVersatz;
    if (versatz > 0 && versatz + hoehe > o.wert[Obj::Hoehe] &&
        !HoeheVariabel(d, Klemmen(versatz + hoehe))) {
        Abschneiden(d);
        return false;
    }
    const qint64 oben = qint64(d.ursprungY) + o.wert[Obj::Oben] + versatz + d.verschiebung;
    int x = Klemmen(qint64(d.ursprungX) + o.wert[Obj::Links]);

    DruckenDoRTFSet2(d, groesstes);
    // The tallest format is set before measuring, so a0 is its ascent.
    const double a0 = Oberlaenge(d);
    // Ascents come in device pixels; the printer's resolution turns them
    // into twips, so every piece sits on the tallest piece's baseline.
    int dpi = 0;
    Schritt(d.Ort(Prozedur::RTFZeileDrucken), [&] { dpi = d.drucker.PixelJeZoll(); });
    // A resolution of 0 gives no baseline shift.
    const double twipsJePixel = dpi > 0 ? 1440.0 / dpi : 0.0;
    for (int i = erstes; i <= letztes; ++i) {
        const Textstueck& s = d.stuecke[size_t(i)];
        if (s.text.isEmpty()) continue;
        const Formateintrag& f = d.formate[size_t(s.format)];
        DruckenDoRTFSet2(d, f);
        const double a = Oberlaenge(d);
        const int y = Klemmen(oben + std::llround((a0 - a) * twipsJePixel) - qint64(f.hoch) * 10);
        Schritt(d.Ort(Prozedur::RTFZeileDrucken), [&] {
            d.drucker.PositionSetzen(x, y);
            d.drucker.Text(s.text);
            // x continues from where the printer left off, so pieces follow each other without
            // measuring again.
            x = d.drucker.X();
        });
    }
    d.zeilenVersatz = Klemmen(versatz + RundenGerade(hoehe * o.wert[Obj::Prozent], 100));
    return true;
}
