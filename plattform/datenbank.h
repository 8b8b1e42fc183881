#pragma once

// The card file engine: table cursors, search cursors, definitions, repair
// and compaction on SQLite. Every failure throws Fehler with an engine error
// number (see the constants below) and a German message.

#include "plattform/fehler.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <vector>

struct sqlite3;

// Engine error numbers.
namespace DbFehler {
constexpr int KeinAktuellerDatensatz = 3021;
constexpr int DoppelterSchluessel = 3022;
constexpr int DateiNichtGefunden = 3024;
constexpr int KeinPlatz = 3026;
constexpr int NurLesen = 3027;
constexpr int UpdateOhneAddNew = 3020;
constexpr int ObjektNichtGefunden = 3011;
constexpr int DatenbankExistiert = 3204;
constexpr int Gesperrt = 3050;
constexpr int DateiNichtOeffenbar = 3051;
constexpr int Beschaedigt = 3049;
constexpr int FeldZuKlein = 3163;
constexpr int UngueltigeBedingung = 3075;
constexpr int ElementNichtGefunden = 3265;
constexpr int KeinIndex = 3015;
constexpr int KeineDatenbank = 3343;
constexpr int Ueberlauf = 3349;
constexpr int Typkonvertierung = 3421;
constexpr int Allgemein = 3000;
} // namespace DbFehler

// Numbers as the old engine numbered its field types.
enum class FeldTyp {
    JaNein = 1,
    Integer16 = 3,
    Integer32 = 4,
    Single = 6,
    Datum = 8,
    Text = 10,
    Memo = 12,
};

struct FeldDefinition {
    QString name;
    FeldTyp typ = FeldTyp::Text;
    int groesse = 0;           // characters for text; fixed by the type otherwise
    bool autoWert = false;     // auto-increment (32-bit integer only)
    bool leerErlaubt = true;   // empty text allowed
    int position = 0;          // OrdinalPosition, filled in when read back
};

struct IndexDefinition {
    QString name;
    QString feld;
    bool eindeutig = false;
    bool primaer = false;
};

struct TabellenDefinition {
    QString name;
    std::vector<FeldDefinition> felder;
};

class Datenbank;

// Access to the fields of the current row of a cursor. Values are QVariant:
// null for a null field, QString for text and memo, int for the integers,
// double for single, QDate for dates (QDateTime when a time is set), bool
// for yes/no. A QString written to a non-text field is converted by the
// system's number and date conventions.
class Datensatz {
public:
    virtual ~Datensatz();

    int FeldAnzahl() const;
    const FeldDefinition& FeldInfo(int position) const;
    int FeldPosition(const QString& name) const; // throws 3265 when unknown

    QVariant Wert(int position) const;
    QVariant Wert(const QString& name) const { return Wert(FeldPosition(name)); }

    // Byte strings (any byte 0 to 255) in text and memo fields.
    QByteArray Bytes(int position) const;
    QByteArray Bytes(const QString& name) const { return Bytes(FeldPosition(name)); }

protected:
    struct Intern;
    std::unique_ptr<Intern> d;
    explicit Datensatz(std::unique_ptr<Intern> intern);
    friend class Datenbank;
};

// A table cursor: one table, an optional current index, Seek, moves and
// writes. Each Update is one transaction.
class Tabelle : public Datensatz {
public:
    ~Tabelle() override;

    void IndexSetzen(const QString& indexname); // throws 3015 when unknown
    // Seek "=": moves to the row whose current index field equals the key.
    void Seek(const QVariant& schluessel);
    bool NoMatch() const;

    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    bool Eof() const;
    bool Bof() const;
    long RecordCount() const;

    void AddNew();
    void Edit();
    void SetzeWert(int position, const QVariant& wert);
    void SetzeWert(const QString& name, const QVariant& wert) { SetzeWert(FeldPosition(name), wert); }
    void SetzeBytes(int position, const QByteArray& bytes);
    void SetzeBytes(const QString& name, const QByteArray& bytes) { SetzeBytes(FeldPosition(name), bytes); }
    void Update();
    void CancelUpdate();
    void Delete();
    // The key of the row written by the last Update after AddNew.
    qint64 LetzterNeuerSchluessel() const;

private:
    using Datensatz::Datensatz;
    friend class Datenbank;
};

// A search cursor over a table as it stood when it was opened, walked in key
// order. Conditions are SQL fragments with "?" placeholders and their values;
// user text never becomes SQL.
class Schnappschuss : public Datensatz {
public:
    ~Schnappschuss() override;

    void MoveFirst();
    void MoveLast();
    bool Eof() const;
    void FindFirst(const QString& bedingung, const QVariantList& werte = {});
    void FindLast(const QString& bedingung, const QVariantList& werte = {});
    void FindNext(const QString& bedingung, const QVariantList& werte = {});
    void FindPrevious(const QString& bedingung, const QVariantList& werte = {});
    bool NoMatch() const;

private:
    using Datensatz::Datensatz;
    friend class Datenbank;
};

class Datenbank {
public:
    enum class Modus { Gemeinsam, Exklusiv };

    // Creates an empty database; the file must not exist yet (3204).
    static std::unique_ptr<Datenbank> Erstellen(const QString& pfad, const QString& gebietsschema);
    // Opens a database for reading and writing. A file another process holds
    // locked gives 3050; a file that is no database or fails the quick check
    // gives 3343.
    static std::unique_ptr<Datenbank> Oeffnen(const QString& pfad, Modus modus = Modus::Gemeinsam);

    // Rebuilds a damaged database in place from the rows that can still be
    // read; a sound file stays as it is.
    static void Reparieren(const QString& pfad);
    // Writes a compacted copy into a new file.
    static void Komprimieren(const QString& quelle, const QString& ziel);

    ~Datenbank();
    void Schliessen();

    QString Pfad() const;
    QString Gebietsschema() const;

    // Table definitions: the table with its fields, then its indexes.
    void TabelleAnfuegen(const TabellenDefinition& tabelle);
    void IndexAnfuegen(const QString& tabelle, const IndexDefinition& index);
    QStringList Tabellen() const;
    TabellenDefinition Definition(const QString& tabelle) const;
    std::vector<IndexDefinition> Indizes(const QString& tabelle) const;

    std::unique_ptr<Tabelle> TabelleOeffnen(const QString& name);
    std::unique_ptr<Schnappschuss> SchnappschussOeffnen(const QString& name);

    // Groups many writes into one transaction (exports, bulk work).
    void TransaktionBeginnen();
    void TransaktionBestaetigen();
    void TransaktionVerwerfen();

    sqlite3* Handle() const;

private:
    struct Intern;
    std::unique_ptr<Intern> d;
    Datenbank();
};

// Pattern match of the search: "*", "?", "#", "[abc]", "[!abc]", "[a-z]",
// case-insensitive for every letter. Registered in SQL as LIKE.
bool MusterPasst(const QString& text, const QString& muster);
