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
    char32_t Escape() const { return mEscape; }

  private:
    enum class Art { Zeichen, Einzeln, Ziffer, Stern, Klasse };
    struct Element {
        Art art;
        char32_t zeichen = 0; // folded, for Zeichen
        bool negiert = false;
        int erster = 0; // the class's entries in mBereiche
        int anzahl = 0;
    };
    struct Bereich {
        char32_t von, bis;
        bool einzeln; // one character, folded; a range keeps its bounds as written
    };

    bool ElementPasst(const Element& e, char32_t gefaltet) const;
    bool PasstGefaltet(const std::u32string& text) const;

    char32_t mEscape;
    std::vector<Element> mElemente;
    std::vector<Bereich> mBereiche;
    mutable std::u32string mPuffer; // reused for the folded text of each row
};

// Code points of UTF-8 text; malformed sequences give U+FFFD.
std::u32string Utf8Dekodieren(std::string_view text);

// Replaces SQL's LIKE (two and three arguments) on the connection.
void MusterRegistrieren(sqlite3* db);
