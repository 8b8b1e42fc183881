#pragma once

// The card file engine: table cursors, search cursors, definitions, repair
// and compaction on SQLite. Every failure throws Fehler with an engine error
// number (see the constants below) and a German message that names the
// object concerned.
//
// A card file is an ordinary SQLite file: each table is a SQL table whose
// declared column types carry field type and size, index definitions and the
// locale live in hidden bookkeeping tables. Text and memo values are stored
// as UTF-8 text.
//
// No operation leaves a statement running when it returns, so an open
// database holds no lock on the file between calls (except when opened
// exclusively).

#include "plattform/fehler.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

struct sqlite3;
class Zwischendatei;

// Engine error numbers.
namespace DbFehler {
constexpr int Allgemein = 3000;
constexpr int TabelleExistiert = 3010;
constexpr int ObjektNichtGefunden = 3011; // unknown table
constexpr int KeinIndex = 3015;
constexpr int UpdateOhneAddNew = 3020;
constexpr int KeinAktuellerDatensatz = 3021;
constexpr int DoppelterSchluessel = 3022;
constexpr int DateiNichtGefunden = 3024;
constexpr int KeinPlatz = 3026;
constexpr int NurLesen = 3027;
constexpr int DatentraegerFehler = 3043;
constexpr int UngueltigerPfad = 3044;
constexpr int Beschaedigt = 3049; // damaged beyond repair, or damage found while working
constexpr int Gesperrt = 3050;
constexpr int DateiNichtOeffenbar = 3051;
constexpr int UngueltigerName = 3125;
constexpr int FeldZuKlein = 3163;
constexpr int FeldNichtAktualisierbar = 3164;
constexpr int DatensatzGeloescht = 3167;
constexpr int FeldExistiert = 3191;
constexpr int DatenbankExistiert = 3204;
constexpr int KeineFelder = 3264;
constexpr int ElementNichtGefunden = 3265; // unknown field
constexpr int PrimaerschluesselExistiert = 3283;
constexpr int IndexExistiert = 3284;
constexpr int LeereZeichenfolge = 3315;
constexpr int KeineDatenbank = 3343; // no database, or fails the check on opening
constexpr int Ueberlauf = 3349;
constexpr int ObjektUngueltig = 3420; // cursor used after its database was closed
constexpr int Typkonvertierung = 3421;
constexpr int UngueltigeBedingung = 3075;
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
    // Characters for text (1 to 255; 0 gives 50); fixed by the type
    // otherwise, and read back as 1, 2, 4, 4, 8 and 0 (memo).
    int groesse = 0;
    bool autoWert = false;   // auto-increment (32-bit integer only, one per table)
    bool leerErlaubt = true; // empty text allowed (text and memo)
    int position = 0;        // OrdinalPosition, filled in when read back
};

struct IndexDefinition {
    QString name; // per table: two tables may each have an index "Laufnummer"
    QString feld;
    bool eindeutig = false;
    bool primaer = false; // implies eindeutig; one per table
};

struct TabellenDefinition {
    QString name;
    std::vector<FeldDefinition> felder;
};

class Datenbank;

// Access to the fields of the current row of a cursor. Values are QVariant:
// null (QVariant()) for a null field, QString for text and memo, int for the
// integers, double for single, QDate for dates (QDateTime when a time is
// set), bool for yes/no.
//
// Field names are compared without regard to case. Reading a field without a
// current row throws 3021, on a row deleted since it became current 3167.
class Datensatz {
  public:
    virtual ~Datensatz();

    int FeldAnzahl() const;
    const FeldDefinition& FeldInfo(int position) const;
    int FeldPosition(const QString& name) const; // throws 3265 when unknown

    QVariant Wert(int position) const;
    QVariant Wert(const QString& name) const { return Wert(FeldPosition(name)); }

    // Text and memo fields as byte strings: each character U+0000..U+00FF is
    // one byte, so whatever SetzeBytes wrote comes back byte for byte. Other
    // characters give their code page 1252 byte, or "?".
    QByteArray Bytes(int position) const;
    QByteArray Bytes(const QString& name) const { return Bytes(FeldPosition(name)); }

    // From the next row on, the memos are read with the rest of the row in
    // one query: for a walk that wants every field of each row (printing).
    void GanzeZeilenLesen();

    struct Intern;

  protected:
    std::unique_ptr<Intern> d;
    explicit Datensatz(std::unique_ptr<Intern> intern);
    friend class Datenbank;
};

// A table cursor: one table, an optional current index, Seek, moves and
// writes. Without an index the rows come in key (insertion) order; under an
// index in the order of its field, rows with equal values in key order, null
// first. The cursor opens on the first row.
//
// Writes: AddNew or Edit, then SetzeWert for some fields, then Update. Each
// value is checked and converted when it is set (3163, 3349, 3421, 3315,
// 3164); Update writes the row as one transaction (3022 for a duplicate in a
// unique index). After AddNew/Update the current row is the one that was
// current before; LetzterNeuerSchluessel gives the new key, and under an
// auto-increment index MoveLast reaches the new row. A move or Seek drops a
// pending AddNew/Edit.
class Tabelle : public Datensatz {
  public:
    ~Tabelle() override;

    void IndexSetzen(const QString& indexname); // throws 3015 when unknown
    QString IndexName() const;                  // empty without an index
    // Seek "=": moves to the first row whose current index field equals the
    // key (converted to the field's type). Without such a row NoMatch is true
    // and the cursor has no current row (Eof is true).
    void Seek(const QVariant& schluessel);
    bool NoMatch() const;

    // MoveFirst and MoveLast on an empty table leave Eof and Bof true;
    // MoveNext at Eof and MovePrevious at Bof throw 3021.
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    bool Eof() const;
    bool Bof() const;
    long RecordCount() const; // exact

    void AddNew();
    void Edit(); // throws 3021 without a current row
    // Text is converted by QLocale() for numbers (decimal comma or point),
    // dates as "dd.mm.yy", "dd.mm.yyyy" or ISO; 00-29 read as 20xx, 30-99 as
    // 19xx. Integers round half to even before the range check. Yes/no takes
    // bool, numbers and number texts (0 false, anything else true).
    void SetzeWert(int position, const QVariant& wert);
    void SetzeWert(const QString& name, const QVariant& wert) {
        SetzeWert(FeldPosition(name), wert);
    }
    void SetzeBytes(int position, const QByteArray& bytes);
    void SetzeBytes(const QString& name, const QByteArray& bytes) {
        SetzeBytes(FeldPosition(name), bytes);
    }
    void Update(); // throws 3020 without AddNew or Edit
    void CancelUpdate();

    // AddNew or Edit, the SetzeWert calls of `setzen`, then Update, as one
    // write: when any part throws, the pending AddNew or Edit is dropped
    // before the error goes on, so that a retried step finds the cursor as
    // it was. `setzen` may return false to write nothing.
    template <class F> void Hinzufuegen(F&& setzen) {
        AddNew();
        Abschliessen(std::forward<F>(setzen));
    }
    template <class F> void Aendern(F&& setzen) {
        Edit();
        Abschliessen(std::forward<F>(setzen));
    }

    void Delete(); // the cursor stays between the neighbours of the deleted row
    // The key (rowid, the auto-increment value) of the row written by the
    // last Update after AddNew; 0 before.
    qint64 LetzterNeuerSchluessel() const;

  private:
    using Datensatz::Datensatz;
    friend class Datenbank;

    template <class F> void Abschliessen(F&& setzen) {
        try {
            if constexpr (std::is_same_v<std::invoke_result_t<F>, bool>) {
                if (!setzen()) {
                    CancelUpdate();
                    return;
                }
            } else {
                setzen();
            }
            Update();
        } catch (...) {
            CancelUpdate();
            throw;
        }
    }
};

// A search cursor over the rows a table had when the cursor was opened,
// walked in key order; rows added later are not seen, rows deleted since are
// passed over. The fields read are the row's current values.
//
// Conditions are SQL fragments with plain "?" placeholders and their values
// (for example "[Begriff] LIKE ?" with "*haus*"); user text never becomes
// SQL. Values compare as stored: numbers as numbers, a QDate as a date,
// yes/no as -1 and 0 (a bool binds as -1 or 0).
// A condition that does not compile or whose placeholders do not match the
// values throws 3075. Find* leave the current row as it was when nothing
// matches (NoMatch true). The cursor opens on the first row.
class Schnappschuss : public Datensatz {
  public:
    ~Schnappschuss() override;

    void MoveFirst();
    void MoveLast();
    bool Eof() const;
    void FindFirst(const QString& bedingung, const QVariantList& werte = {});
    void FindLast(const QString& bedingung, const QVariantList& werte = {});
    // From the current row on, forwards or backwards.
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

    // Creates an empty database and gives it open (shared); the file must not
    // exist yet (3204), its folder must (3044). The locale is recorded.
    static std::unique_ptr<Datenbank> Erstellen(const QString& pfad, const QString& gebietsschema);
    // Opens a database for reading and writing; never creates a file.
    // Missing file 3024; a file that is no database or fails the quick check
    // 3343 (the file is left untouched); a file or folder that allows only
    // reading 3027; a file another process or connection holds locked (for
    // example opened exclusively) 3050 after a short wait. Exclusive keeps
    // every other opener out until the database is closed.
    static std::unique_ptr<Datenbank> Oeffnen(const QString& pfad, Modus modus = Modus::Gemeinsam);

    // Rebuilds a damaged database in place from the rows that can still be
    // read (written beside it, then swapped in atomically); a sound file stays
    // as it is. A journal left beside it is settled first. 3024 missing,
    // 3343 no database, 3049 beyond repair, 3050 in use.
    static void Reparieren(const QString& pfad);
    // Settles a rollback journal that a writer who died left beside the
    // file: a hot one is played back, as SQLite does at the first read; one
    // SQLite would ignore (its header zeroed) is removed. Nothing happens
    // without a journal. 3050 when a writer is still at work.
    static void JournalBereinigen(const QString& pfad);
    // Writes a compacted copy into a new file (3204 when the target exists).
    static void Komprimieren(const QString& quelle, const QString& ziel);
    // The same into a temporary file, which the caller then moves where it
    // belongs.
    static void Komprimieren(const QString& quelle, Zwischendatei& ziel);

    // Closes the database; cursors still around throw 3420 afterwards.
    ~Datenbank();
    void Schliessen();

    QString Pfad() const;
    QString Gebietsschema() const;

    // Table definitions: the table with its fields, then its indexes.
    // 3010 table exists, 3125 bad name, 3191 field twice, 3264 no fields;
    // for indexes 3011 unknown table, 3265 unknown field, 3284 index exists,
    // 3283 second primary index, 3022 duplicates for a unique index.
    void TabelleAnfuegen(const TabellenDefinition& tabelle);
    void IndexAnfuegen(const QString& tabelle, const IndexDefinition& index);
    // The tables in creation order, bookkeeping tables hidden.
    QStringList Tabellen() const;
    TabellenDefinition Definition(const QString& tabelle) const; // 3011 when unknown
    std::vector<IndexDefinition> Indizes(const QString& tabelle) const;

    std::unique_ptr<Tabelle> TabelleOeffnen(const QString& name);
    std::unique_ptr<Schnappschuss> SchnappschussOeffnen(const QString& name);

    // Runs `schreiben` as one transaction: all of its writes or none, also
    // when the program is killed meanwhile. Inside a transaction of the
    // caller it becomes a savepoint of that one.
    template <class F> void Atomar(F&& schreiben) {
        const bool eigene = AtomarBeginnen();
        try {
            schreiben();
        } catch (...) {
            AtomarVerwerfen(eigene);
            throw;
        }
        AtomarBestaetigen(eigene);
    }

    // The rows of a table that meet a condition (written as for
    // Schnappschuss::Find*; empty: every row), in key order, as one
    // statement: for counts and lists over many rows, where a cursor reads
    // each row on its own. jeZeile gets the named fields' values in that
    // order, as Datensatz::Wert gives them, and may stop the walk by
    // returning false; it must not use this database itself. 3011 unknown
    // table, 3265 unknown field, 3075 bad condition.
    void Auswahl(const QString& tabelle, const QStringList& felder, const QString& bedingung,
                 const QVariantList& werte,
                 const std::function<bool(const QVariantList& zeile)>& jeZeile);

    // Groups many writes into one transaction (exports, bulk work). Not
    // nestable; a database closed inside one rolls it back.
    void TransaktionBeginnen();
    void TransaktionBestaetigen();
    void TransaktionVerwerfen();

    // The SQLite connection, for checks in tests and tools.
    sqlite3* Handle() const;

  private:
    struct Intern;
    std::unique_ptr<Intern> d;
    Datenbank();
    bool AtomarBeginnen();
    void AtomarBestaetigen(bool eigene);
    void AtomarVerwerfen(bool eigene) noexcept;
};

// Pattern match of the search: "*" any sequence, "?" one character, "#" one
// digit, "[abc]", "[a-z]", "[!abc]", over the whole text and without regard
// to case for every letter. Registered in SQL as LIKE (with an optional
// ESCAPE character that makes the next pattern character literal).
bool MusterPasst(const QString& text, const QString& muster);
