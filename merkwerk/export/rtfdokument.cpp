/*
 * Builds the pieces of the RTF export from card fields and their Formatkette bytes.
 * Exportschriften gathers the fonts of every field's font table record: Sammeln runs for all
 * fields, then StandardFestlegen. Only after that do KopfSchreiben and the per-field Zuordnen use
 * the table, because both need the final numbers and the default. Each field's text goes through
 * RTFAufbauen with its font table removed, and then through KontrollwoerterUmschreiben, which
 * renumbers its \f words and adjusts its \fs words for the block it lands in.
 */
#include "rtfdokument.h"

#include "format/formatkette.h"
#include "merkwerk/export/kontrollwoerter.h"
#include "merkwerk/rtf/rtfcodec.h"

#include <QByteArrayView>

namespace {

constexpr char kZeilenende[] = "\r\n";
constexpr char kRueckstrich = '\\';

// One font of a field's font table record: the number the field's control
// words use for it, and its text behind that number.
struct Feldschrift {
    int nummer = 0;
    QByteArray text;
};

// The leading digits give the font number, and without digits the position j is used. The text is
// whatever follows the first backslash, or else what follows the digits and blanks. For example,
// "2\fswiss Arial" gives 2 and "fswiss Arial", and "2 Arial" gives 2 and "Arial".
Feldschrift FeldschriftDeuten(QByteArrayView deklaration, int j) {
    Feldschrift f;
    qsizetype i = 0;
    long long nummer = 0;
    while (i < deklaration.size() && deklaration[i] >= '0' && deklaration[i] <= '9') {
        // Digits stop adding once the value reaches 1000000, so a long digit run stays within int
        // range.
        if (nummer < 1000000) nummer = nummer * 10 + (deklaration[i] - '0');
        ++i;
    }
    f.nummer = i > 0 ? int(nummer) : j;
    const qsizetype rueckstrich = deklaration.indexOf(kRueckstrich);
    if (rueckstrich >= 0) {
        f.text = deklaration.sliced(rueckstrich + 1).toByteArray();
    } else {
        while (i < deklaration.size() && deklaration[i] == ' ')
            ++i;
        f.text = deklaration.sliced(i).toByteArray();
    }
    return f;
}

// The fonts of the first font table record of a Formatkette, in order.
std::vector<Feldschrift> FeldschriftenLesen(const QByteArray& kette) {
    std::vector<Feldschrift> schriften;
    std::vector<Formatsatzlage> saetze;
    FormatsaetzeFinden(kette, saetze);
    for (const Formatsatzlage& satz : saetze) {
        const QByteArrayView codes = QByteArrayView(kette).sliced(satz.anfang, satz.laenge);
        const qsizetype tabelle = codes.indexOf(char(Formatcode::Schrifttabelle));
        if (tabelle < 0) continue;
        const QByteArrayView rest = codes.sliced(tabelle + 1);
        qsizetype anfang = 0;
        // j counts the pieces, empty ones included, and is the number of any piece that declares
        // none.
        for (int j = 0;; ++j) {
            qsizetype ende = anfang;
            while (ende < rest.size() && !IstSchrifttrenner(static_cast<unsigned char>(rest[ende])))
                ++ende;
            schriften.push_back(FeldschriftDeuten(rest.sliced(anfang, ende - anfang), j));
            if (ende >= rest.size()) break;
            anfang = ende + 1;
        }
        break;
    }
    return schriften;
}

// The Formatkette without its font table: every record loses its codes from
// the font table code on, and a record left without codes goes.
QByteArray OhneSchrifttabelle(const QByteArray& kette) {
    // A chain without the code is returned as it is, without splitting it into records.
    if (!kette.contains(char(Formatcode::Schrifttabelle))) return kette;
    std::vector<Formatsatzlage> saetze;
    FormatsaetzeFinden(kette, saetze);
    QByteArray ohne;
    ohne.reserve(kette.size());
    for (const Formatsatzlage& satz : saetze) {
        QByteArray codes = kette.sliced(satz.anfang, satz.laenge);
        const qsizetype tabelle = codes.indexOf(char(Formatcode::Schrifttabelle));
        if (tabelle >= 0) codes.truncate(tabelle);
        FormatsatzAnfuegen(ohne, codes, quint16(satz.position));
    }
    return ohne;
}

void Ascii(QByteArray& aus, const QString& text) {
    aus += text.toLatin1();
}

// High nibble first: byte 0xE9 becomes \'E9.
void HexAnhaengen(QByteArray& aus, unsigned char b) {
    static const char ziffern[] = "0123456789ABCDEF";
    aus += "\\'";
    aus += ziffern[b >> 4];
    aus += ziffern[b & 0xF];
}

bool IstHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IstBuchstabe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A font's text inside its table entry. The bytes 16 to 18 are a brace or
// backslash that is text; other bytes below 32 or above 127 become \'XX.
// Whatever comes from the card file, the entry cannot reach past its ";":
// a "}" without its "{" goes, open groups are closed, and a backslash that
// begins nothing goes too.
void SchrifttextSchreiben(QByteArray& aus, QByteArrayView text) {
    // tiefe counts only braces that come from the text. A "}" at depth 0 is skipped, and the loop
    // at the end closes what is still open.
    int tiefe = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const unsigned char b = static_cast<unsigned char>(c);
        // These three bytes stand for characters that must reach the output escaped.
        if (b == 16) {
            aus += "\\{";
        } else if (b == 17) {
            aus += "\\\\";
        } else if (b == 18) {
            aus += "\\}";
        } else if (b < 32 || b > 127) {
            HexAnhaengen(aus, b);
        } else if (c == '{') {
            ++tiefe;
            aus += c;
        } else if (c == '}') {
            if (tiefe > 0) {
                --tiefe;
                aus += c;
            }
        } else if (c == kRueckstrich) {
            // A backslash is kept only before a letter, before \'XX with two hex digits, or before
            // one of the listed symbols. Any other backslash is dropped and the next character is
            // handled by itself, so "\9" becomes "9".
            const char naechstes = i + 1 < text.size() ? text[i + 1] : '\0';
            if (IstBuchstabe(naechstes)) {
                aus += c;
            } else if (naechstes == '\'' && i + 3 < text.size() && IstHex(text[i + 2]) &&
                       IstHex(text[i + 3])) {
                aus += text.sliced(i, 4);
                i += 3;
            } else if (naechstes == '*' || naechstes == '~' || naechstes == '-' ||
                       naechstes == '_' || naechstes == '\\' || naechstes == '{' ||
                       naechstes == '}') {
                aus += text.sliced(i, 2);
                ++i;
            }
        } else {
            aus += c;
        }
    }
    for (; tiefe > 0; --tiefe)
        aus += '}';
}

// A field as an RTF fragment with the export's font numbers and the rules.
void FeldSchreiben(QByteArray& aus, const QString& text, const QByteArray& kette,
                   Kontrollwortregeln& regeln, const Exportschriften& schriften) {
    // Zuordnen clears and refills the font map on every call, so rules reused across fields never
    // keep another field's numbers.
    schriften.Zuordnen(kette, regeln);
    // The field's own font table is cut away because its fonts are already in the document header
    // under the export's numbers.
    const QString fragment = RTFAufbauen(text, OhneSchrifttabelle(kette), false);
    Ascii(aus, KontrollwoerterUmschreiben(fragment, regeln));
}

// A text of the card file as RTF text: braces, backslash and characters
// above 127 escaped.
QString AlsRtfText(QString text) {
    // Escaping comes before RTFAbschliessen, on a copy of the text.
    SonderzeichenMaskieren(text);
    RTFAbschliessen(text, false);
    return text;
}

// Levels deeper than nine share \s9, and level 0 or below uses \s1.
int StilEbene(int ebene) {
    return qBound(1, ebene, 9);
}

} // namespace

// --- Exportschriften

int Exportschriften::Finden(const QByteArray& text) const {
    // -1 marks a text the table does not hold.
    return m_nummern.value(text, -1);
}

void Exportschriften::Anfuegen(const QByteArray& text) {
    // The number stored is the index the entry is about to get, which keeps m_nummern and
    // m_eintraege in step.
    m_nummern.insert(text, int(m_eintraege.size()));
    m_eintraege.push_back(text);
}

void Exportschriften::Sammeln(const QByteArray& formatkette) {
    if (!formatkette.contains(char(Formatcode::Schrifttabelle))) return;
    for (const Feldschrift& f : FeldschriftenLesen(formatkette)) {
        // Empty texts and duplicates are skipped before the room check. Once 256 are held, the
        // rest of this record's fonts are dropped, and Zuordnen later maps them to the default.
        if (f.text.isEmpty() || Finden(f.text) >= 0) continue;
        if (int(m_eintraege.size()) >= Maximum) return;
        Anfuegen(f.text);
    }
}

void Exportschriften::StandardFestlegen() {
    for (size_t i = 0; i < m_eintraege.size(); ++i) {
        // A substring test: any font whose text contains "Arial" can match.
        if (m_eintraege[i].contains("Arial")) {
            m_standard = int(i);
            return;
        }
    }
    // "fnil Arial" contains "Arial", so it is added only when no entry matched and cannot appear
    // twice.
    if (int(m_eintraege.size()) < Maximum) {
        Anfuegen(QByteArrayLiteral("fnil Arial"));
        m_standard = int(m_eintraege.size()) - 1;
    } else {
        m_standard = 0;
    }
}

QString Exportschriften::StandardWort() const {
    return QStringLiteral("\\f") + QString::number(m_standard);
}

void Exportschriften::Zuordnen(const QByteArray& formatkette, Kontrollwortregeln& regeln) const {
    regeln.schriften.clear();
    // A non-negative andereSchrift sends every \f number the record does not declare to the
    // default font.
    regeln.andereSchrift = m_standard;
    if (!formatkette.contains(char(Formatcode::Schrifttabelle))) return;
    for (const Feldschrift& f : FeldschriftenLesen(formatkette)) {
        // When a number is declared twice, its first declaration wins.
        if (regeln.schriften.contains(f.nummer)) continue;
        const int nummer = Finden(f.text);
        regeln.schriften.insert(f.nummer, nummer >= 0 ? nummer : m_standard);
    }
}

// --- document

int UeberschriftGroesse(int ebene) {
    // Level 0 or below counts as level 1.
    if (ebene <= 1) return 36;
    if (ebene == 2) return 30;
    if (ebene == 3) return 26;
    return 22;
}

QString UeberschriftStil(int ebene, const QString& standardWort) {
    // Only nine heading styles exist; deeper levels use the ninth, whose
    // size is that of every level from 4 on.
    const int s = UeberschriftGroesse(ebene);
    // Space before is ten times the size in twips. For level 2, s = 30, giving \fs30 and \sb300.
    return QStringLiteral("\\plain\\s") + QString::number(StilEbene(ebene)) +
           QStringLiteral("\\sb") + QString::number(10 * s) + QStringLiteral("\\sa60\\keepn ") +
           standardWort + QStringLiteral(" \\fs") + QString::number(s) + QStringLiteral("\\b ");
}

void KopfSchreiben(QByteArray& aus, const Exportschriften& schriften, const QDate& heute) {
    const QString wort = schriften.StandardWort();
    aus += '{';
    Ascii(aus, RTFKopf());
    aus += "{\\fonttbl";
    const std::vector<QByteArray>& eintraege = schriften.Eintraege();
    for (size_t i = 0; i < eintraege.size(); ++i) {
        aus += "{\\f";
        // The number written is the index, the same value m_nummern holds, so the numbers from
        // Zuordnen name these entries.
        aus += QByteArray::number(qulonglong(i));
        // The entry goes behind a backslash; checked together, an entry
        // that begins with no control word cannot turn it into an escape.
        SchrifttextSchreiben(aus, kRueckstrich + eintraege[i]);
        aus += ";}";
    }
    aus += '}';
    QString farben;
    RTFFarbtabelle(farben);
    Ascii(aus, farben);

    aus += kZeilenende;
    aus += "{\\stylesheet{";
    Ascii(aus, wort);
    aus += "\\fs20\\lang1031 \\snext0 Normal;}";
    // Heading styles \s1 to \s9, each built by UeberschriftStil with the default font word.
    for (int n = 1; n <= 9; ++n) {
        aus += '{';
        Ascii(aus, UeberschriftStil(n, wort));
        aus += "\\lang1031\\kerning28 \\sbasedon0\\snext0 heading ";
        aus += QByteArray::number(n);
        aus += ";}";
    }
    aus += "{\\*\\cs10 \\additive Default Paragraph Font;}";
    for (int n = 1; n <= 9; ++n) {
        // Spacing shrinks by 20 twips per level: 180 for toc 1, down to 20 for toc 9.
        const int abstand = 200 - 20 * n;
        // 34 - 4n half points would be negative for the ninth; it keeps
        // the eighth's size.
        const int groesse = qMax(34 - 4 * n, 2);
        aus += "{\\s";
        // TOC styles get the numbers 12 to 20, beside 0 (Normal), 1 to 9 (headings) and character
        // style 10.
        aus += QByteArray::number(n + 11);
        aus += "\\sb";
        aus += QByteArray::number(abstand);
        aus += "\\sa";
        aus += QByteArray::number(abstand);
        aus += "\\tqr\\tldot\\tx10467 ";
        // The first two TOC levels are bold, and deeper ones are indented 567 twips.
        aus += n <= 2 ? "\\b" : "\\li567";
        Ascii(aus, wort);
        aus += "\\fs";
        aus += QByteArray::number(groesse);
        aus += "\\lang1031 \\sbasedon0\\snext0 toc ";
        aus += QByteArray::number(n);
        aus += ";}";
    }
    aus += '}';
    aus += kZeilenende;

    aus += "{\\footer \\plain\\qc\\sb60\\fs16";
    Ascii(aus, wort);
    aus += " Merkwerk 1.0 - Seite \\chpgn  - Datum: ";
    // The date is written as dd.MM.yyyy from the date passed in.
    Ascii(aus, heute.toString(QStringLiteral("dd.MM.yyyy")));
    aus += "\\par}";
    aus += kZeilenende;
    aus += "\\psz9\\paperw11907\\paperh16840\\margl720\\margr720\\margt720\\margb720\\ftnnar"
           "\\deflang2055\\pard\\plain ";
    aus += kZeilenende;
}

void BegriffsblockSchreiben(QByteArray& aus, int ebene, const QString& begriff,
                            const QByteArray& formatkette, const Exportschriften& schriften) {
    // Sizes from \fs4 up to one below the heading size are raised to it, and larger ones stay. At
    // level 3, s = 26, so \fs4 to \fs25 become \fs26. Line ends are removed and \par becomes a
    // blank, so the term stays the single paragraph ended below.
    const int s = UeberschriftGroesse(ebene);
    Kontrollwortregeln regeln;
    regeln.groesseVon = 4;
    regeln.groesseBis = s - 1;
    regeln.groesseNeu = s;
    regeln.absatzAlsLeerzeichen = true;
    regeln.zeilenendenEntfernen = true;
    Ascii(aus, UeberschriftStil(ebene, schriften.StandardWort()));
    FeldSchreiben(aus, begriff, formatkette, regeln, schriften);
    aus += kZeilenende;
    aus += "\\par \\pard\\plain";
    aus += kZeilenende;
}

void DefinitionsblockSchreiben(QByteArray& aus, const QString& definition,
                               const QByteArray& formatkette, const Exportschriften& schriften) {
    Kontrollwortregeln regeln;
    // Sizes of 10.5 to 32 points come down to 10 points. Sizes below or above that range stay.
    regeln.groesseVon = 21;
    regeln.groesseBis = 64;
    regeln.groesseNeu = 20;
    FeldSchreiben(aus, definition, formatkette, regeln, schriften);
    aus += kZeilenende;
}

void GrafikzeileSchreiben(QByteArray& aus, const QString& pfad, const Exportschriften& schriften) {
    aus += "\\plain";
    Ascii(aus, schriften.StandardWort());
    aus += "\\fs20 Grafikdatei:[";
    // The path is escaped like any text, so a brace or backslash in it cannot open or close a
    // group.
    Ascii(aus, AlsRtfText(pfad));
    aus += "]\\par";
    aus += kZeilenende;
}

void KartenzeileSchreiben(QByteArray& aus, const Kartenangaben& karte,
                          const Exportschriften& schriften) {
    // Optional parts appear only when set, for example "Nr: 17; Quelle: Buch" when only the source
    // is given.
    QString text = QStringLiteral("Nr: ") + QString::number(karte.laufnummer);
    if (!karte.datum.isEmpty()) text += QStringLiteral(" (") + karte.datum + QLatin1Char(')');
    if (!karte.quelle.isEmpty()) text += QStringLiteral("; Quelle: ") + karte.quelle;
    if (!karte.siehe.isEmpty()) text += QStringLiteral("; siehe: ") + karte.siehe;
    // The definition block writes no \par of its own, so this one ends it, or an empty picture
    // paragraph.
    aus += "\\par";
    aus += kZeilenende;
    aus += "\\plain\\i\\qr";
    Ascii(aus, schriften.StandardWort());
    // \fs12 is 6 points, italic and right-aligned.
    aus += "\\fs12 ";
    Ascii(aus, AlsRtfText(text));
    aus += "\\par";
    aus += kZeilenende;
    // Resets paragraph and character formatting before the next card's heading.
    aus += "\\plain\\pard";
    aus += kZeilenende;
}

void EndeSchreiben(QByteArray& aus) {
    // Closes the group that KopfSchreiben opened with its first '{'.
    aus += '}';
    aus += kZeilenende;
}
