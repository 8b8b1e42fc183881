#pragma once

// The review schedule in the card file, in two tables of its own beside the
// card and tree tables: "Lernplan", one row per card keyed by its
// Laufnummer, and "Lernprotokoll", one row per rating with its time and
// grade. Both are created with the first rating; a card file without them
// is an ordinary card file. Damaged tables or absurd rows stop nothing:
// the cards concerned count as new, and the damage is told once a session.

#include "kartenplan.h"
#include "parameteranpassung.h"

#include <QString>
#include <QtGlobal>

#include <unordered_map>
#include <utility>
#include <vector>

class Datenbank;
struct Fehler;

extern const QString LernplanTabelle;
extern const QString ProtokollTabelle;

// Whether the card file holds both tables.
bool LernplanVorhanden(Datenbank& db);
// Creates the tables that are missing, as one transaction.
void LernplanAnlegen(Datenbank& db);

struct Planlesung {
    std::unordered_map<qint32, Planzustand> plaene; // the usable rows by key
    int verworfen = 0;        // absurd rows and keys found twice: their cards count as new
    bool beschaedigt = false; // the table could not be read at all
    bool schaden() const { return beschaedigt || verworfen > 0; }
};

// The rows for the keys von to bis. A card file without the tables gives
// none. A file locked by another program (3050) and the other failures of
// the surroundings are thrown as every other read does; any other failure
// marks the reading damaged.
Planlesung PlaeneLesen(Datenbank& db, qint32 von, qint32 bis, const QDate& heute,
                       const Lernplanoptionen& o);

// Rates the card with that key: its stored state (new when there is none or
// it is unusable) goes through the rating, and the new state and a log row
// are written as one transaction, the tables created first when missing.
// Gives the new state; throws Fehler when the engine fails. `befund`
// receives what reading the old state found.
Planzustand BewertungEintragen(Datenbank& db, qint32 laufnummer, Note n, const QDateTime& jetzt,
                               const Lernplanoptionen& o, Planlesung* befund = nullptr);

// The schedule and the log of exported cards, copied into another card
// file under their keys there: pairs (key here, key there). Rows that are
// absurd or damaged stay behind. Tables are made in the target only for
// rows to copy. The surroundings' failures are thrown; false when the
// tables of either file were too damaged to copy.
bool LernplanKopieren(Datenbank& quelle, Datenbank& ziel,
                      const std::vector<std::pair<qint32, qint32>>& schluessel, const QDate& heute);

// The whole review log, for fitting the weights; rows without a time or
// with a grade out of 1 to 4 are left out, a damaged log gives what could
// be read before the damage. The surroundings' failures are thrown.
std::vector<Wiederholung> ProtokollLesen(Datenbank& db);

// Removes the schedule and the log rows of a deleted card. A card file
// without the tables is left alone; tables too damaged to delete from give
// false (their rows count as new anyway); the surroundings' failures (lock,
// full disk, read-only file) are thrown.
bool PlanLoeschen(Datenbank& db, qint32 laufnummer);

// The engine errors that come from the surroundings of the card file and
// not from the schedule's tables, which the error handler offers to retry.
bool Umgebungsfehler(const Fehler& f);

// Whether damage has been told in this session.
struct Lernplansitzung {
    bool schadenGemeldet = false;
};

// True once a session, for the first reading that found damage.
bool SchadenMelden(Lernplansitzung& s, const Planlesung& l);

QString LernplanSchadenText();
