#pragma once

#include "plattform/fehler.h"

#include <QSet>
#include <QString>
#include <utility>

enum class FehlerWahl { Wiederholen, Ignorieren };

// The central error handler: tells the user where and what failed and lets
// him retry the step, skip it, or end the program (which does not return).
// Damage to the card file (engine error 3049) is neither retried nor asked
// about: the user is told once to repair the file with dbkompakt, and the
// command stops (the handler gives Ignore).
FehlerWahl Fehlerbehandlung(const QString& ort, const Fehler& fehler);

// What one command has seen: the errors the user chose to ignore, and
// whether damage to the card file stopped it.
struct Befehlsgedaechtnis {
    QSet<std::pair<QString, int>> ignoriert; // location and number
    bool abgebrochen = false;
    bool stumm = false; // see StoppFuerAnzeigeAufheben
};

// One user command. Within it an error that the user ignored is not asked
// again for the same location and number: one damaged report line or card
// field would otherwise ask once for every card or line. Frames nest; the
// outermost one holds the memory and forgets it when it ends.
class Befehlsrahmen {
  public:
    Befehlsrahmen();
    ~Befehlsrahmen();
    Befehlsrahmen(const Befehlsrahmen&) = delete;
    Befehlsrahmen& operator=(const Befehlsrahmen&) = delete;

  private:
    Befehlsgedaechtnis m_gedaechtnis;
    bool m_aeusserer;
};

// True when the engine found the card file damaged during the command that
// runs: the user has been told to repair it, and the command's remaining
// steps are skipped.
bool BefehlAbgebrochen();

// Within a command that damage stopped, what the window shows must still be
// read back from the card file: a field would otherwise stay empty or show
// what was typed but never stored. While this lives, steps run again; any
// error they meet is passed over without a word.
class StoppFuerAnzeigeAufheben {
  public:
    StoppFuerAnzeigeAufheben();
    ~StoppFuerAnzeigeAufheben();
    StoppFuerAnzeigeAufheben(const StoppFuerAnzeigeAufheben&) = delete;
    StoppFuerAnzeigeAufheben& operator=(const StoppFuerAnzeigeAufheben&) = delete;

  private:
    Befehlsgedaechtnis* m_befehl = nullptr;
};

// Runs one step that can fail. On a failure the handler asks; Retry runs the
// step again, Ignore gives false so that the caller goes on with its next
// step and whatever this one should have produced stays as it was.
template <class F> bool Schritt(const QString& ort, F&& schritt) {
    if (BefehlAbgebrochen()) return false;
    for (;;) {
        try {
            std::forward<F>(schritt)();
            return true;
        } catch (const Fehler& f) {
            if (Fehlerbehandlung(ort, f) == FehlerWahl::Ignorieren) return false;
        }
    }
}
