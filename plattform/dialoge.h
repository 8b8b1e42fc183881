#pragma once

#include <QString>
#include <optional>

enum class Symbol { Keins, Information, Ausrufezeichen, Frage, Stopp };

enum class Knopf { OK, Abbrechen, Ja, Nein, Beenden, Wiederholen, Ignorieren };

// Button sets of a message box, in the order the buttons stand.
enum class Knoepfe {
    OK,                          // OK
    OKAbbrechen,                 // OK, Abbrechen
    JaNein,                      // Ja, Nein
    JaNeinAbbrechen,             // Ja, Nein, Abbrechen
    JaNeinOderAbbruch,           // Ja, Nein; Escape and closing the box give Abbrechen
    BeendenWiederholenIgnorieren // Abbrechen (ends), Wiederholen, Ignorieren
};

// Every message box, question and input box of the programs goes through this
// service, so that tests can answer them from a script.
class Dialoge {
  public:
    virtual ~Dialoge() = default;

    // Shows a message box. standardKnopf counts the buttons from 0; an empty
    // title means the program's own title.
    virtual Knopf Nachricht(const QString& text, Knoepfe knoepfe, Symbol symbol,
                            int standardKnopf = 0, const QString& titel = {}) = 0;

    // Input box; no value when the user cancels.
    virtual std::optional<QString> Eingabe(const QString& text, const QString& titel,
                                           const QString& vorgabe) = 0;

    void Meldung(const QString& text, Symbol symbol = Symbol::Keins, const QString& titel = {}) {
        Nachricht(text, Knoepfe::OK, symbol, 0, titel);
    }

    // A Yes/No question; true for Yes.
    bool Frage(const QString& text, Symbol symbol = Symbol::Frage, int standardKnopf = 0,
               const QString& titel = {}) {
        return Nachricht(text, Knoepfe::JaNein, symbol, standardKnopf, titel) == Knopf::Ja;
    }

    // A Yes/No question whose Escape and close button take the command back
    // instead of answering No, for a No that throws work away: Knopf::Ja,
    // Knopf::Nein or Knopf::Abbrechen.
    Knopf FrageMitAbbruch(const QString& text, Symbol symbol = Symbol::Frage, int standardKnopf = 0,
                          const QString& titel = {}) {
        return Nachricht(text, Knoepfe::JaNeinOderAbbruch, symbol, standardKnopf, titel);
    }
};
