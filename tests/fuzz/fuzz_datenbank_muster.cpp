// The pattern match on any text and pattern must not crash; on short ASCII
// input it must agree with a plain reference: a table over all pairs of
// text and pattern positions, with no shortcuts.

#include "plattform/datenbank.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One element of a parsed pattern: 'c' carries its character in zeichen, and '[' keeps the class's
// single characters in einzeln, its ranges in bereiche and a leading "!" in negiert.
struct Teil {
    explicit Teil(char a, char z = 0) : art(a), zeichen(z) {}
    char art; // 'c' character, '?', '#', '*', '[' class
    char zeichen;
    bool negiert = false;
    std::string einzeln;
    std::vector<std::pair<char, char>> bereiche;
};

// A '[' with no later ']' is an ordinary character. Otherwise everything up to that ']' becomes
// one class, so "[!a-c]" gives a negated class with the range a to c.
std::vector<Teil> Zerlegen(const std::string& m) {
    std::vector<Teil> teile;
    for (size_t i = 0; i < m.size(); ++i) {
        const char c = m[i];
        if (c == '*' || c == '?' || c == '#') {
            teile.push_back(Teil(c));
            continue;
        }
        const size_t ende = c == '[' ? m.find(']', i + 1) : std::string::npos;
        if (ende == std::string::npos) {
            teile.push_back(Teil('c', c));
            continue;
        }
        Teil k('[');
        size_t j = i + 1;
        // "!" negates only when something follows it before ']'. For "[!]" the '!' stays a single
        // character, so the class matches a literal '!'.
        if (j < ende && m[j] == '!' && ende > j + 1) {
            k.negiert = true;
            ++j;
        }
        for (; j < ende; ++j) {
            // A range needs a character after the '-' before ']'. For "[a-]", 'a' and '-' are both
            // kept as single characters.
            if (j + 2 < ende && m[j + 1] == '-') {
                k.bereiche.push_back({m[j], m[j + 2]});
                j += 2;
            } else {
                k.einzeln += m[j];
            }
        }
        // An empty "[]" adds no part, so that spot in the pattern matches nothing at all.
        if (!k.einzeln.empty() || !k.bereiche.empty() || k.negiert) teile.push_back(k);
        i = ende;
    }
    return teile;
}

// Comparisons ignore case through tolower. Ranges are tested with the character as given, in lower
// case and in upper case, so "[A-C]" matches 'b'.
bool Passt(const Teil& t, char c) {
    const char klein = char(std::tolower(c)), gross = char(std::toupper(c));
    switch (t.art) {
    case '?':
        return true;
    case '#':
        return c >= '0' && c <= '9';
    case 'c':
        return std::tolower(t.zeichen) == klein;
    default: {
        bool drin = false;
        for (char e : t.einzeln)
            drin = drin || std::tolower(e) == klein;
        for (auto [von, bis] : t.bereiche)
            for (char x : {c, klein, gross})
                drin = drin || (x >= von && x <= bis);
        return drin != t.negiert;
    }
    }
}

// Fills the table backwards from the end of text and pattern. A '*' either matches nothing (moves
// to j+1) or takes one character (moves to i+1). With text "ab" and pattern "*b", geht[1][1] is
// set because 'b' matches, and geht[0][0] follows through the star.
bool Referenz(const std::string& text, const std::string& muster) {
    const std::vector<Teil> teile = Zerlegen(muster);
    const size_t n = text.size(), m = teile.size();
    // geht[i][j]: text from i matches pattern parts from j.
    std::vector<std::vector<char>> geht(n + 1, std::vector<char>(m + 1, 0));
    geht[n][m] = 1;
    // Row i runs from n down to 0. Column m is filled only by geht[n][m], so leftover text with no
    // parts left never matches.
    for (size_t i = n + 1; i-- > 0;)
        for (size_t j = m; j-- > 0;) {
            if (teile[j].art == '*')
                geht[i][j] = geht[i][j + 1] || (i < n && geht[i + 1][j]);
            else
                geht[i][j] = i < n && Passt(teile[j], text[i]) && geht[i + 1][j + 1];
        }
    return geht[0][0];
}

} // namespace

// The text before the first newline is the pattern and the rest is the text; with no newline the
// text is empty. The engine sees every input, but only printable ASCII goes on to the reference
// comparison.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const std::string alles(reinterpret_cast<const char*>(daten), groesse);
    const size_t trenner = alles.find('\n');
    const std::string links = alles.substr(0, trenner);
    const std::string rechts =
        trenner == std::string::npos ? std::string() : alles.substr(trenner + 1);
    const bool passt = MusterPasst(QString::fromUtf8(rechts.data(), qsizetype(rechts.size())),
                                   QString::fromUtf8(links.data(), qsizetype(links.size())));
    // Bytes from 0x80 up fail one of the two tests whether char is signed or not.
    for (char c : links + rechts)
        if (c < 0x20 || c > 0x7E) return 0;
    if (Referenz(rechts, links) != passt) std::abort();
    return 0;
}
