#pragma once

// The pattern matcher behind MusterPasst and the SQL function LIKE.

#include <QString>

#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

class Muster {
  public:
    // escape: a character that makes the next pattern character literal, or 0.
    explicit Muster(std::u32string_view muster, char32_t escape = 0);

    bool Passt(const QString& text) const;
    bool PasstUtf8(std::string_view text) const;
    char32_t Escape() const { return m_escape; }

  private:
    enum class Art { Zeichen, Einzeln, Ziffer, Stern, Klasse };
    struct Element {
        Art art;
        char32_t zeichen = 0; // folded, for Zeichen
        bool negiert = false;
        int erster = 0; // the class's entries in m_bereiche
        int anzahl = 0;
    };
    struct Bereich {
        char32_t von, bis;
        bool einzeln; // one character, folded; a range keeps its bounds as written
    };

    bool ElementPasst(const Element& e, char32_t gefaltet) const;
    template <class Text> bool PasstGefaltet(const Text& text) const;

    char32_t m_escape;
    std::vector<Element> m_elemente;
    std::vector<Bereich> m_bereiche;
    // Only ASCII characters, stars and "#": such a pattern matches UTF-8
    // text byte by byte, without decoding it.
    bool m_schnell = true;
    // The pattern holds the folded form of a character beyond ASCII
    // (kFaltenZuAscii): text holding one of those needs the full match.
    bool m_faltziel = false;
    mutable std::u32string m_puffer; // reused for the folded text of each row
};

// The characters beyond ASCII whose folded form is an ASCII letter; the
// byte-wise match leaves text that holds one of them to the full one.
inline constexpr char32_t kFaltenZuAscii[] = {0x017F, 0x212A};

// Code points of UTF-8 text; malformed sequences give U+FFFD.
std::u32string Utf8Dekodieren(std::string_view text);

// Replaces SQL's LIKE (two and three arguments) on the connection.
void MusterRegistrieren(sqlite3* db);
