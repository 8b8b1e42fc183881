#include "plattform/muster.h"
#include "plattform/datenbank.h"

#include <QChar>

#include <sqlite3.h>

#include <cstring>
#include <type_traits>

namespace {

char32_t Falten(char32_t c) {
    return c < 0x80 ? (c >= 'A' && c <= 'Z' ? c + 32 : c) : QChar::toCaseFolded(c);
}

// Decodes and folds into `ziel`, reusing its storage.
void Utf8Falten(std::string_view text, std::u32string& ziel, bool falten) {
    ziel.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* ende = p + text.size();
    while (p < ende) {
        char32_t c = *p++;
        if (c >= 0x80) {
            int folge = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
            if (folge < 0 || c > 0xF4 || ende - p < folge) {
                c = 0xFFFD;
            } else {
                char32_t wert = c & (0x3F >> folge);
                bool gut = true;
                for (int i = 0; i < folge; ++i) {
                    if ((p[i] & 0xC0) != 0x80) {
                        gut = false;
                        break;
                    }
                    wert = (wert << 6) | (p[i] & 0x3F);
                }
                static constexpr char32_t kleinster[] = {0, 0x80, 0x800, 0x10000};
                if (gut && wert >= kleinster[folge] && wert <= 0x10FFFF &&
                    (wert < 0xD800 || wert > 0xDFFF)) {
                    c = wert;
                    p += folge;
                } else {
                    c = 0xFFFD;
                    p += gut ? folge : 0;
                }
            }
        }
        ziel.push_back(falten ? Falten(c) : c);
    }
}

void QStringFalten(const QString& text, std::u32string& ziel) {
    ziel.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        ziel.push_back(Falten(c));
    }
}

} // namespace

std::u32string Utf8Dekodieren(std::string_view text) {
    std::u32string ergebnis;
    Utf8Falten(text, ergebnis, false);
    return ergebnis;
}

Muster::Muster(std::u32string_view muster, char32_t escape) : m_escape(escape) {
    const size_t n = muster.size();
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = muster[i];
        if (escape && c == escape && i + 1 < n) {
            m_elemente.push_back({Art::Zeichen, Falten(muster[++i])});
            continue;
        }
        switch (c) {
        case '*':
            // Runs of stars mean the same as one and would only cost time.
            if (m_elemente.empty() || m_elemente.back().art != Art::Stern)
                m_elemente.push_back({Art::Stern});
            continue;
        case '?':
            m_elemente.push_back({Art::Einzeln});
            continue;
        case '#':
            m_elemente.push_back({Art::Ziffer});
            continue;
        case '[': {
            const size_t ende = muster.find(U']', i + 1);
            if (ende == std::u32string_view::npos) break; // unclosed: a literal "["
            Element e{Art::Klasse};
            size_t j = i + 1;
            if (j < ende && muster[j] == '!' && ende > j + 1) {
                e.negiert = true;
                ++j;
            }
            e.erster = int(m_bereiche.size());
            for (; j < ende; ++j) {
                if (j + 2 < ende && muster[j + 1] == '-')
                    m_bereiche.push_back({muster[j], muster[j + 2], false}), j += 2;
                else
                    m_bereiche.push_back({Falten(muster[j]), Falten(muster[j]), true});
            }
            e.anzahl = int(m_bereiche.size()) - e.erster;
            // "[]" stands for nothing at all.
            if (e.anzahl > 0 || e.negiert) m_elemente.push_back(e);
            i = ende;
            continue;
        }
        default:
            break;
        }
        m_elemente.push_back({Art::Zeichen, Falten(c)});
    }
    for (const Element& e : m_elemente) {
        if (e.art == Art::Einzeln || e.art == Art::Klasse ||
            (e.art == Art::Zeichen && e.zeichen >= 0x80))
            m_schnell = false;
        for (char32_t c : kFaltenZuAscii)
            if (e.art == Art::Zeichen && e.zeichen == Falten(c)) m_faltziel = true;
    }
}

bool Muster::ElementPasst(const Element& e, char32_t c) const {
    switch (e.art) {
    case Art::Zeichen:
        return c == e.zeichen;
    case Art::Einzeln:
        return true;
    case Art::Ziffer:
        return c >= '0' && c <= '9';
    case Art::Stern:
        return false;
    case Art::Klasse: {
        bool drin = false;
        for (int k = e.erster; k < e.erster + e.anzahl && !drin; ++k) {
            const Bereich& b = m_bereiche[k];
            if (b.einzeln) {
                drin = c == b.von;
            } else {
                // Ranges keep their bounds as written; the text's character
                // matches in any of its cases.
                const char32_t gross = QChar::toUpper(c), klein = QChar::toLower(c);
                drin = (c >= b.von && c <= b.bis) || (gross >= b.von && gross <= b.bis) ||
                       (klein >= b.von && klein <= b.bis);
            }
        }
        return drin != e.negiert;
    }
    }
    return false;
}

template <class Text> bool Muster::PasstGefaltet(const Text& text) const {
    // Greedy with one backtracking point: every element but "*" takes exactly
    // one character, so retrying from the last star is enough.
    using Einheit = typename Text::value_type;
    const size_t n = text.size(), m = m_elemente.size();
    size_t t = 0, p = 0, stern = SIZE_MAX, sternText = 0;
    // A star followed by a plain character: the star only ends where that
    // character stands, so skip to its next occurrence.
    const auto springen = [&](size_t ab) {
        if (stern + 1 < m && m_elemente[stern + 1].art == Art::Zeichen)
            return text.find(Einheit(m_elemente[stern + 1].zeichen), ab);
        return ab;
    };
    while (t < n) {
        if (p < m && m_elemente[p].art == Art::Stern) {
            stern = p++;
            if (p == m) return true; // a final star takes the rest
            sternText = t = springen(t);
            if (t == std::u32string::npos) return false;
        } else if (p < m &&
                   ElementPasst(m_elemente[p], char32_t(std::make_unsigned_t<Einheit>(text[t])))) {
            ++p;
            ++t;
        } else if (stern != SIZE_MAX) {
            p = stern + 1;
            t = sternText = springen(sternText + 1);
            if (t == std::u32string::npos) return false;
        } else {
            return false;
        }
    }
    while (p < m && m_elemente[p].art == Art::Stern)
        ++p;
    return p == m;
}

bool Muster::Passt(const QString& text) const {
    QStringFalten(text, m_puffer);
    return PasstGefaltet(m_puffer);
}

namespace {

char AsciiKlein(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

// UTF-8 text seen with its ASCII letters folded, read in place. Every other
// byte stays: a byte of a longer sequence never equals an ASCII pattern
// character, and a star does not count characters.
struct AsciiGefaltet {
    using value_type = char;
    std::string_view text;

    size_t size() const { return text.size(); }
    char operator[](size_t i) const { return AsciiKlein(text[i]); }
    // The next place of a folded character, in either of its cases.
    size_t find(char c, size_t ab) const {
        if (ab >= text.size()) return std::string_view::npos;
        const char* anfang = text.data();
        const size_t rest = text.size() - ab;
        const auto* klein = static_cast<const char*>(std::memchr(anfang + ab, c, rest));
        if (c >= 'a' && c <= 'z') {
            // The upper case only counts before the lower one.
            const size_t bis = klein ? size_t(klein - anfang) - ab : rest;
            if (const auto* gross = std::memchr(anfang + ab, c - 32, bis))
                return size_t(static_cast<const char*>(gross) - anfang);
        }
        return klein ? size_t(klein - anfang) : std::string_view::npos;
    }
};

// Whether UTF-8 text holds a character beyond ASCII that folds to an ASCII
// letter (U+017F is C5 BF, U+212A is E2 84 AA); only decoding sees those.
bool FaltetZuAscii(std::string_view text) {
    const auto enthaelt = [text](std::string_view folge) {
        return text.find(folge) != std::string_view::npos;
    };
    return enthaelt("\xC5\xBF") || enthaelt("\xE2\x84\xAA");
}

} // namespace

bool Muster::PasstUtf8(std::string_view text) const {
    if (m_schnell && !(m_faltziel && FaltetZuAscii(text)))
        return PasstGefaltet(AsciiGefaltet{text});
    Utf8Falten(text, m_puffer, true);
    return PasstGefaltet(m_puffer);
}

bool MusterPasst(const QString& text, const QString& muster) {
    const QList<uint> punkte = muster.toUcs4();
    std::u32string m(punkte.begin(), punkte.end());
    return Muster(m).Passt(text);
}

namespace {

void Like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // like(pattern, text [, escape]) implements "text LIKE pattern".
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return; // null result
    char32_t escape = 0;
    if (argc == 3) {
        const auto* e = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
        std::u32string zeichen = Utf8Dekodieren({e ? e : "", size_t(sqlite3_value_bytes(argv[2]))});
        if (zeichen.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = zeichen[0];
    }
    auto* muster = static_cast<Muster*>(sqlite3_get_auxdata(ctx, 0));
    if (!muster || muster->Escape() != escape) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        const std::u32string punkte =
            Utf8Dekodieren({p ? p : "", size_t(sqlite3_value_bytes(argv[0]))});
        muster = new Muster(punkte, escape);
        // SQLite keeps it for the following rows while the pattern stays the
        // same; it may also drop it at once, so fetch it back.
        sqlite3_set_auxdata(ctx, 0, muster, [](void* m) { delete static_cast<Muster*>(m); });
        muster = static_cast<Muster*>(sqlite3_get_auxdata(ctx, 0));
        if (!muster) {
            Muster einmal(punkte, escape);
            const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
            sqlite3_result_int(
                ctx, einmal.PasstUtf8({t ? t : "", size_t(sqlite3_value_bytes(argv[1]))}));
            return;
        }
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    sqlite3_result_int(ctx, muster->PasstUtf8({t ? t : "", size_t(sqlite3_value_bytes(argv[1]))}));
}

} // namespace

void MusterRegistrieren(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, Like, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, Like, nullptr, nullptr, nullptr);
}
