#pragma once

// Inside of the card file engine, shared by its source files only.

#include "plattform/datenbank.h"
#include "plattform/karteisperre.h"

#include <QHash>

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace db {

// Names of the hidden bookkeeping tables.
inline constexpr const char* EigenschaftenTabelle = "mw_eigenschaften";
inline constexpr const char* FelderTabelle = "mw_felder";
inline constexpr const char* IndizesTabelle = "mw_indizes";
bool IstVerwaltungstabelle(const QString& name);

[[noreturn]] void Werfen(int nummer, const QString& objekt = {});

// A quoted SQL identifier; names never reach SQL any other way.
QByteArray Bezeichner(const QString& name);

// A value in one of SQLite's storage classes.
struct Speicherwert {
    int art = SQLITE_NULL; // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB
    qint64 ganz = 0;
    double zahl = 0;
    std::string text; // UTF-8 for text, raw bytes for a blob

    static Speicherwert Ganz(qint64 wert) {
        Speicherwert w;
        w.art = SQLITE_INTEGER;
        w.ganz = wert;
        return w;
    }
};

// Checks and converts a value written to a field. For a Seek key the size
// and range checks are left out: such a key simply matches nothing.
Speicherwert Umwandeln(const FeldDefinition& feld, const QVariant& wert, bool fuerSuche = false);
QVariant AlsVariant(const FeldDefinition& feld, const Speicherwert& wert);
QByteArray AlsBytes(const Speicherwert& wert);

// A text column of the current result row.
QString SpaltenText(sqlite3_stmt* s, int spalte);

void Binden(sqlite3_stmt* s, int stelle, const Speicherwert& wert);
void BindenVariant(sqlite3_stmt* s, int stelle, const QVariant& wert);
void Lesen(sqlite3_stmt* s, int spalte, Speicherwert& ziel);

QByteArray Deklaration(const FeldDefinition& feld);
void AusDeklaration(const QString& deklaration, FeldDefinition& feld);

// What a cursor needs to know of its table.
struct TabellenInfo {
    QString name;
    QByteArray nameSql;
    std::vector<FeldDefinition> felder;
    std::vector<QByteArray> feldSql;
    int schluesselFeld = -1; // the field that is the row key itself
    bool eigene = false;     // defined through this engine (bookkeeping rows exist)
    std::vector<IndexDefinition> indizes;
    std::vector<QByteArray> indexSql; // SQLite's name of each index, empty for the key
    QByteArray zeileSql;              // rowid and every field except memos, by rowid
    std::vector<int> zeileFelder;     // the fields of zeileSql, in its column order
    QByteArray ganzeZeileSql;         // rowid and every field in order, by rowid

    int Feld(const QString& name) const; // -1 when unknown
};

// A prepared statement for one use: reset (cached) or finalized on leaving.
class Anweisung {
  public:
    Anweisung(sqlite3_stmt* s, bool eigen) : m_s(s), m_eigen(eigen) {}
    Anweisung(Anweisung&& a) noexcept : m_s(a.m_s), m_eigen(a.m_eigen) { a.m_s = nullptr; }
    Anweisung& operator=(Anweisung&&) = delete;
    ~Anweisung();
    operator sqlite3_stmt*() const { return m_s; }

  private:
    sqlite3_stmt* m_s;
    bool m_eigen;
};

struct Verbindung {
    sqlite3* db = nullptr;
    QString pfad;
    QString gebietsschema;
    bool exklusiv = false;
    bool transaktion = false;
    // Bumped by every write through this connection, so that cursors know
    // when a row they hold may have changed.
    quint64 stand = 1;

    ~Verbindung();
    void Schliessen();
    bool Offen() const { return db != nullptr; }
    void PruefenOffen() const; // 3420 after closing

    // Cached statement; a condition that does not compile throws
    // `fehlernummer`.
    Anweisung Sql(const QByteArray& sql, int fehlernummer = DbFehler::Allgemein);
    // A statement for one use that does not throw; `rc` tells how preparing went.
    Anweisung Einmal(const QByteArray& sql, int& rc);
    // A statement the caller keeps (finalized on closing at the latest).
    sqlite3_stmt* Eigene(const QByteArray& sql);
    void Freigeben(sqlite3_stmt* s);
    void Ausfuehren(const QByteArray& sql);
    // Steps a statement to its end.
    void Schritte(sqlite3_stmt* s);
    [[noreturn]] void SqlFehler(int rc, const QString& objekt = {}) const;

    std::shared_ptr<const TabellenInfo> Info(const QString& tabelle); // 3011 when unknown
    bool TabelleVorhanden(const QString& name);
    void SchemaGeaendert();

  private:
    QHash<QByteArray, sqlite3_stmt*> m_cache;
    std::set<sqlite3_stmt*> m_eigene;
    QHash<QString, std::shared_ptr<const TabellenInfo>> m_infos;
};

// A caller's condition: binds its values to the statement's "?" that
// follow the `eigene` ones of the statement itself; a count that does not
// match throws 3075 with the condition.
void WerteBinden(sqlite3_stmt* s, int eigene, const QString& bedingung, const QVariantList& werte);
// Steps a statement that holds a caller's condition: true at a row, false
// at the end. A condition that fails while it runs (a function called
// wrongly) throws 3075 with SQLite's message, anything else the engine's
// error.
bool BedingungSchritt(Verbindung& v, sqlite3_stmt* s);

// What a file must be before SQLite may open it: there (3024), no folder
// (3051), not empty (3343; SQLite would take it for a new database), and
// writable with its folder (3027; SQLite would quietly work read-only, or
// fail at the first write when it cannot put its journal beside the file).
void DateiPruefen(const QString& pfad);

// Opens a file with the connection settings every use shares. Missing files
// and folders are the caller's business.
std::shared_ptr<Verbindung> Verbinden(const QString& pfad, bool exklusiv);

// Runs "PRAGMA quick_check(1)" or "PRAGMA integrity_check(1)". Gives
// SQLITE_OK with `gut` telling the result, or the code with which the check
// itself failed (the file is no database, damaged beyond reading, locked).
int Pruefung(Verbindung& v, const char* pragma, bool& gut);

// The card file's lock for one more opener of it: 3050 when another
// process holds the file.
Karteisperre SperreNehmen(const QString& pfad);

// CREATE TABLE for these fields.
QByteArray ErstellSql(const QString& name, const std::vector<FeldDefinition>& felder);
// Builds a table (and its bookkeeping rows) from its definition.
void TabelleAnlegen(Verbindung& v, const TabellenDefinition& t);
void IndexAnlegen(Verbindung& v, const QString& tabelle, const IndexDefinition& i);
void VerwaltungAnlegen(Verbindung& v);

} // namespace db

struct Datenbank::Intern {
    std::shared_ptr<db::Verbindung> v;
    Karteisperre sperre;
};

struct Datensatz::Intern {
    enum class Lage { Zeile, Bof, Eof };
    enum class Bearbeitung { Keine, Neu, Aendern };

    std::shared_ptr<db::Verbindung> v;
    std::shared_ptr<const db::TabellenInfo> info;

    // The current row: its key, its fields (memos read on demand) and the
    // connection's state when they were read.
    Lage lage = Lage::Bof;
    bool leer = false; // a move found no row at all: Bof and Eof
    qint64 rowid = 0;
    bool geloescht = false;
    std::vector<db::Speicherwert> zeile;
    std::vector<char> geladen;
    quint64 zeileStand = 0;
    sqlite3_stmt* zeileLaden = nullptr;
    sqlite3_stmt* ganzeZeileLaden = nullptr; // set: memos come with the row

    // Table cursor.
    int index = -1;              // into info->indizes
    int indexFeld = -1;          // the ordering field; -1 orders by key
    db::Speicherwert schluessel; // the ordering field's value at the current row
    bool noMatch = false;
    Bearbeitung bearbeitung = Bearbeitung::Keine;
    std::vector<std::optional<db::Speicherwert>> puffer;
    qint64 neuerSchluessel = 0;

    // Search cursor: the keys the table had at opening.
    std::vector<qint64> schluesselListe;

    Intern(std::shared_ptr<db::Verbindung> verbindung,
           std::shared_ptr<const db::TabellenInfo> tabelle);
    ~Intern();

    void PruefenOffen() const { v->PruefenOffen(); }
    // Reads the row with this key into the cache; false when there is none.
    bool Laden(qint64 schluesselWert);
    void Positionieren(qint64 schluesselWert, const db::Speicherwert& ordnung);
    void KeineZeile(Lage neu);
    const db::Speicherwert& Feld(int position);
    void PositionPruefen(int position) const;
};
