#pragma once

#include "plattform/datenbank.h"

#include <QString>
#include <functional>
#include <memory>
#include <set>

// The open card file of the card program and what hangs on it.
struct KarteiZustand {
    QString programmordner; // normalised, ends with "/"
    QString ordner;         // current card file's folder, ends with "/"
    QString name;           // current card file's name
    std::unique_ptr<Datenbank> db;
    std::unique_ptr<Tabelle> karten; // the card cursor, current index "Laufnummer"

    bool karteGeaendert = false; // the field being edited was changed
    bool karteKopiert = false;   // a card was copied and can be pasted
    // Cards whose stored formatting was reported damaged: once a card in a
    // session, not at every showing.
    std::set<qint32> rtfFehlerGemeldet;

    // Hooks of the other modules of the program; each may be empty.
    std::function<void()> vorDemSchliessen;                // writes the tree back
    std::function<void()> nachDemWechsel;                  // reloads tree and card
    std::function<void(const QString&)> datenbankAnzeigen; // the card file label
    std::function<void(const QString&)> meldungSetzen;     // the status message

    bool offen() const { return karten != nullptr; }
    QString pfad() const { return ordner + name; }
};

inline const QString StandardKartei = QStringLiteral("merkwerk.mdb");
inline const QString Einstellungsdatei = QStringLiteral("merkwerk.dat");
inline const QString KarteiGebietsschema = QStringLiteral(";LANGID=0x0809;CP=1252;COUNTRY=0");
inline const QString KeineKarteiText =
    QStringLiteral("Gewählte Datei ist keine Merkwerk-Datenbank oder Datenbank defekt!");

// The card table and the tree table as a new card file gets them.
TabellenDefinition KartenDefinition();
TabellenDefinition BaumDefinition();

// Defines the card table and the tree table with their indexes.
void KarteiSchemaAnlegen(Datenbank& db);

// True when both tables have every field the program reads or writes, each
// of a type that holds its kind of value (text and memo count alike).
bool KarteiAufbauPasst(Datenbank& db);

// Creates a card file; false (after telling the user) when the name is taken,
// the disk is full or the engine fails.
bool KarteiErstellen(const QString& pfad);

// Opens and validates a card file and makes it current.
bool KarteiOeffnen(KarteiZustand& k, QString pfad);

// Writes the tree back and closes the card file.
void KarteiSchliessen(KarteiZustand& k);

// Opens another or a new card file; when that fails, the previous one again.
bool KarteiWechseln(KarteiZustand& k, const QString& pfad, bool neu);

// The card file as the status bar and the settings line name it: the name
// alone when it lies in the program folder, else folder and name.
QString KarteiBezeichnung(const KarteiZustand& k);

// The card file named by the settings file, or the default one, opened at
// start (created first when it is missing). False: no card file is open.
bool KarteiBeimStartOeffnen(KarteiZustand& k);

// "Als &Standard festlegen": asks, then writes the settings file.
void AlsStandardFestlegen(const KarteiZustand& k);

// First line of the settings file; empty when there is none.
QString EinstellungLesen(const QString& programmordner);
