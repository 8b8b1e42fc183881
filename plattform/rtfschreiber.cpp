/*
 * Turns a QTextDocument into RTF in two passes. Sammeln walks blocks and fragments into a flat
 * list of runs and paragraph ends, merging neighbouring fragments of equal format. It also
 * registers every font and colour, so their table numbers are fixed. Schreiben then emits the
 * header, the font table, the colour table and the runs, writing format control words only where a
 * run's format differs from the one before. Both tables must be complete before Schreiben writes
 * them, since Gruppe afterwards only finds numbers already assigned.
 */
#include "rtfschreiber.h"

#include "codepage1252.h"
#include "rtfformat.h"

#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace richtext {
namespace {

// One run of text in a single format, or, when absatzEnde is set, a paragraph end that carries no
// text.
struct Stueck {
    bool absatzEnde = false;
    QString text;
    Zeichenformat format;
};

// Font names end at ";" in the table and must not open control words there.
QString SchriftnameBereinigen(const QString& name) {
    QString s;
    for (QChar c : name) {
        if (c == u';' || c == u'\\' || c == u'{' || c == u'}' || c.unicode() < 0x20) continue;
        s += c;
    }
    s = s.trimmed();
    // Control characters below 0x20 are dropped as well; a name left empty, such as ";;", falls
    // back to Arial.
    return s.isEmpty() ? QStringLiteral("Arial") : s;
}

// ASCII goes out as is, so callers must escape backslash and braces first; others become "\'xx"
// from code page 1252, e.g. U+00E4 gives "\'e4".
void ZeichenAnfuegen(QString& aus, QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) {
        aus += c;
        return;
    }
    const int b = cp1252::Byte(u);
    if (b >= 0) {
        static const char ziffern[] = "0123456789abcdef";
        aus += QLatin1String("\\'");
        aus += QLatin1Char(ziffern[b >> 4]);
        aus += QLatin1Char(ziffern[b & 15]);
        return;
    }
    aus += QLatin1String("\\u");
    aus += QString::number(static_cast<int16_t>(u));
    aus += u'?';
}

class Schreiber {
  public:
    explicit Schreiber(const QTextDocument& dok) : m_dok(dok) {}

    QString Schreiben() {
        Sammeln();
        QString aus;
        // Size estimate: 200 for the header plus each run's text and 8 more, then half again on
        // top for escapes and format words.
        qsizetype laenge = 200;
        for (const Stueck& s : m_stuecke)
            laenge += s.text.size() + 8;
        aus.reserve(laenge + laenge / 2);

        aus += QLatin1String("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl");
        for (int i = 0; i < int(m_schriften.size()); ++i) {
            aus += QLatin1String("{\\f") + QString::number(i) + QLatin1String("\\fnil ");
            for (QChar c : m_schriften[i])
                ZeichenAnfuegen(aus, c);
            aus += QLatin1String(";}");
        }
        aus += QLatin1String("}{\\colortbl");
        for (QRgb f : m_farben) {
            aus += QLatin1String("\\red") + QString::number(qRed(f)) + QLatin1String("\\green") +
                   QString::number(qGreen(f)) + QLatin1String("\\blue") +
                   QString::number(qBlue(f)) + u';';
        }
        aus += u'}';

        // The starting format is always written, so a reader never falls back on its own defaults;
        // later runs repeat format words only on change.
        aus += Gruppe(m_anfang);
        Zeichenformat aktuell = m_anfang;
        for (const Stueck& s : m_stuecke) {
            if (s.absatzEnde) {
                // A paragraph end leaves aktuell unchanged, so the format carries over into the
                // next paragraph.
                aus += QLatin1String("\\par ");
                continue;
            }
            if (!(s.format == aktuell)) {
                aktuell = s.format;
                aus += Gruppe(s.format);
            }
            TextAnfuegen(aus, s.text);
        }
        aus += u'}';
        return aus;
    }

  private:
    void Sammeln() {
        const QFont grund = m_dok.defaultFont();
        const QTextBlock erster = m_dok.begin();
        bool anfangGesetzt = false;
        // length() counts the block separator, so 1 means an empty first paragraph. Having no
        // fragments, it supplies the starting format from its block's character format.
        if (erster.isValid() && erster.length() <= 1) {
            m_anfang = FormatAuslesen(erster.charFormat(), grund);
            anfangGesetzt = true;
        }
        for (QTextBlock b = m_dok.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fr = it.fragment();
                if (!fr.isValid() || fr.length() == 0) continue;
                Zeichenformat z = FormatAuslesen(fr.charFormat(), grund);
                z.schrift = SchriftnameBereinigen(z.schrift);
                if (!anfangGesetzt) {
                    m_anfang = z;
                    anfangGesetzt = true;
                }
                // Adjacent fragments whose extracted formats compare equal merge into one run, but
                // never across a paragraph end.
                if (!m_stuecke.empty() && !m_stuecke.back().absatzEnde &&
                    m_stuecke.back().format == z) {
                    m_stuecke.back().text += fr.text();
                } else {
                    m_stuecke.push_back({false, fr.text(), z});
                }
            }
            // Pushed after every block, the last one included, which yields the trailing "\par ".
            m_stuecke.push_back({true, {}, {}});
        }
        // No fragment anywhere in the document: the default character format over the default
        // font.
        if (!anfangGesetzt) m_anfang = FormatAuslesen(QTextCharFormat(), grund);
        m_anfang.schrift = SchriftnameBereinigen(m_anfang.schrift);

        // Registered first so that the starting font gets number 0, matching "\deff0" in the
        // header.
        SchriftNummer(m_anfang.schrift);
        // Colours in order of first use: list colours, then any others.
        std::vector<QRgb> liste, andere;
        QSet<QRgb> gesehen;
        auto merken = [&](QRgb f) {
            if (gesehen.contains(f)) return;
            gesehen.insert(f);
            const bool inListe =
                std::find(kFarbliste.begin(), kFarbliste.end(), f) != kFarbliste.end();
            (inListe ? liste : andere).push_back(f);
        };
        merken(m_anfang.farbe);
        for (const Stueck& s : m_stuecke) {
            if (s.absatzEnde) continue;
            SchriftNummer(s.format.schrift);
            merken(s.format.farbe);
        }
        // Black first, so that colour 0 is black; list colours before any
        // others so that they stay within the codec's 16 slots.
        FarbeAufnehmen(kFarbliste[0]);
        for (QRgb f : liste)
            FarbeAufnehmen(f);
        for (QRgb f : andere)
            FarbeAufnehmen(f);
    }

    int SchriftNummer(const QString& name) {
        const auto it = m_schriftNummern.constFind(name);
        if (it != m_schriftNummern.constEnd()) return *it;
        m_schriften.push_back(name);
        m_schriftNummern.insert(name, int(m_schriften.size()) - 1);
        return int(m_schriften.size()) - 1;
    }

    void FarbeAufnehmen(QRgb f) {
        if (m_farbNummern.contains(f)) return;
        m_farbNummern.insert(f, int(m_farben.size()));
        m_farben.push_back(f);
    }

    // Colours missing from the table fall back to 0, black, for which Gruppe writes no \cf.
    int FarbNummer(QRgb f) const { return m_farbNummern.value(f, 0); }

    QString Gruppe(const Zeichenformat& z) {
        QString g = QLatin1String("\\plain\\f") + QString::number(SchriftNummer(z.schrift)) +
                    QLatin1String("\\fs") + QString::number(std::max(1, qRound(z.punkte * 2)));
        if (z.fett) g += QLatin1String("\\b");
        if (z.kursiv) g += QLatin1String("\\i");
        if (z.unterstrichen) g += QLatin1String("\\ul");
        if (z.versatz != 0) {
            const int halbpunkte = std::max(1, qRound(std::abs(z.versatz) / 10.0));
            g += (z.versatz > 0 ? QLatin1String("\\up") : QLatin1String("\\dn")) +
                 QString::number(halbpunkte);
        }
        const int farbe = FarbNummer(z.farbe);
        if (farbe != 0) g += QLatin1String("\\cf") + QString::number(farbe);
        g += u' ';
        return g;
    }

    static void TextAnfuegen(QString& aus, const QString& text) {
        for (QChar c : text) {
            switch (c.unicode()) {
            case u'\\':
                aus += QLatin1String("\\\\");
                break;
            case u'{':
                aus += QLatin1String("\\{");
                break;
            case u'}':
                aus += QLatin1String("\\}");
                break;
            case u'\t':
                aus += QLatin1String("\\tab ");
                break;
            case 0x2028:
            case 0x2029:
                aus += QLatin1String("\\par ");
                break;
            case 0xFFFC: // an embedded object: the card keeps text only
                break;
            default:
                // Other control characters below 0x20 are dropped.
                if (c.unicode() >= 0x20) ZeichenAnfuegen(aus, c);
            }
        }
    }

    const QTextDocument& m_dok;
    std::vector<Stueck> m_stuecke;
    std::vector<QString> m_schriften;
    QHash<QString, int> m_schriftNummern;
    std::vector<QRgb> m_farben;
    QHash<QRgb, int> m_farbNummern;
    Zeichenformat m_anfang;
};

} // namespace

// A fresh Schreiber on each call, as its runs and tables fill during one pass.
QString RTFSchreiben(const QTextDocument& dokument) {
    return Schreiber(dokument).Schreiben();
}

} // namespace richtext
