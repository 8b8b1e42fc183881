// The database object: connection, create and open, definitions,
// transactions.

#include "plattform/datenbank_intern.h"
#include "plattform/muster.h"
#include "plattform/zwischendatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace db {

namespace {

// Long enough to ride out another process's write of one card, short enough
// that a file held open exclusively is reported without a long hang.
constexpr int Wartezeit = 1000;

// Accepts 1 to 64 characters with no leading blank, no control character and none of . ! [ ] `;
// trailing blanks pass. For example "Kunden Nr" passes, while "Kunden.Nr" and " Nr" fail.
bool NameGueltig(const QString& name) {
    if (name.isEmpty() || name.size() > 64 || name.front().isSpace()) return false;
    for (QChar c : name)
        if (c.unicode() < 32 || c == u'.' || c == u'!' || c == u'[' || c == u']' || c == u'`')
            return false;
    return true;
}

} // namespace

// A statement it owns is finalized. A cached one is only reset, so the next Sql call with the same
// text gets it back ready to step.
Anweisung::~Anweisung() {
    if (!m_s) return;
    if (m_eigen)
        sqlite3_finalize(m_s);
    else
        sqlite3_reset(m_s);
}

Verbindung::~Verbindung() {
    Schliessen();
}

// Finalizes the cached statements and those handed out by Eigene, drops the table infos, then
// closes. It does nothing when already closed, so the destructor may follow an explicit call.
void Verbindung::Schliessen() {
    if (!db) return;
    for (sqlite3_stmt* s : std::as_const(m_cache))
        sqlite3_finalize(s);
    for (sqlite3_stmt* s : m_eigene)
        sqlite3_finalize(s);
    m_cache.clear();
    m_eigene.clear();
    m_infos.clear();
    // Rolls back what an unfinished transaction wrote.
    sqlite3_close_v2(db);
    db = nullptr;
    transaktion = false;
}

void Verbindung::PruefenOffen() const {
    if (!db) Werfen(DbFehler::ObjektUngueltig);
}

// Takes the primary code (the low byte of an extended code) and reports it through Werfen. Codes
// without a mapping, and constraint errors other than duplicate keys, end with SQLite's message
// text. For example, SQLITE_CONSTRAINT_UNIQUE becomes DoppelterSchluessel, while a NOT NULL
// violation ends as Allgemein.
void Verbindung::SqlFehler(int rc, const QString& objekt) const {
    using namespace DbFehler;
    const QString ziel = objekt.isEmpty() ? pfad : objekt;
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        Werfen(Gesperrt, pfad);
    case SQLITE_FULL:
        Werfen(KeinPlatz);
    case SQLITE_READONLY:
        Werfen(NurLesen, pfad);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        Werfen(Beschaedigt, pfad);
    case SQLITE_IOERR:
        Werfen(DatentraegerFehler);
    case SQLITE_CANTOPEN:
        Werfen(DateiNichtOeffenbar, pfad);
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY ||
            rc == SQLITE_CONSTRAINT_ROWID)
            Werfen(DoppelterSchluessel);
        break;
    default:
        break;
    }
    // Without an open handle, only the generic text for the code is available.
    Werfen(Allgemein, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

// Prepares each distinct text once and keeps the statement for the life of the connection. A plain
// SQLITE_ERROR is reported under the caller's fehlernummer with SQLite's message, unless that
// number is Allgemein; every other failure goes through SqlFehler.
Anweisung Verbindung::Sql(const QByteArray& sql, int fehlernummer) {
    PruefenOffen();
    if (sqlite3_stmt* s = m_cache.value(sql)) return Anweisung(s, false);
    sqlite3_stmt* s = nullptr;
    const char* rest = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.constData(), int(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &s, &rest);
    if (rc != SQLITE_OK) {
        const int art = rc & 0xFF;
        if (art != SQLITE_ERROR || fehlernummer == DbFehler::Allgemein) SqlFehler(rc);
        Werfen(fehlernummer, QString::fromUtf8(sqlite3_errmsg(db)));
    }
    // One statement per text. Trailing text other than whitespace, or text with no statement in it
    // (null s), is refused with the SQL itself as detail.
    if (!s || QByteArray(rest).trimmed().size() > 0) {
        sqlite3_finalize(s);
        Werfen(fehlernummer, QString::fromUtf8(sql));
    }
    // Conditions and column sets repeat; the cap only guards against a
    // caller that builds endless variants.
    if (m_cache.size() >= 500) return Anweisung(s, true);
    m_cache.insert(sql, s);
    return Anweisung(s, false);
}

// Prepares without caching or throwing: the result code goes back through rc. A closed connection
// gives SQLITE_MISUSE and a null statement.
Anweisung Verbindung::Einmal(const QByteArray& sql, int& rc) {
    sqlite3_stmt* s = nullptr;
    rc = db ? sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) : SQLITE_MISUSE;
    return Anweisung(s, true);
}

// For statements a caller keeps. They are not shared through the cache, they are finalized by
// Freigeben or on closing, and a failure throws instead of returning null.
sqlite3_stmt* Verbindung::Eigene(const QByteArray& sql) {
    PruefenOffen();
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.constData(), int(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    if (rc != SQLITE_OK) SqlFehler(rc);
    m_eigene.insert(s);
    return s;
}

// Only statements from Eigene are finalized, and each only once; an unknown pointer or a closed
// connection is left alone.
void Verbindung::Freigeben(sqlite3_stmt* s) {
    if (db && m_eigene.erase(s)) sqlite3_finalize(s);
}

void Verbindung::Ausfuehren(const QByteArray& sql) {
    PruefenOffen();
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) SqlFehler(rc);
}

// Steps to the end and discards rows; anything other than SQLITE_DONE after the last row is
// reported.
void Verbindung::Schritte(sqlite3_stmt* s) {
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) SqlFehler(rc);
}

// Drops the cached table infos and advances stand by one.
void Verbindung::SchemaGeaendert() {
    m_infos.clear();
    ++stand;
}

// Matches without regard to case, so "kunden" finds a table named Kunden. The cached statement is
// reset when a goes out of scope.
bool Verbindung::TabelleVorhanden(const QString& name) {
    Anweisung a = Sql("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 "
                      "COLLATE NOCASE");
    BindenVariant(a, 1, name);
    const int rc = sqlite3_step(a);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) SqlFehler(rc);
    return rc == SQLITE_ROW;
}

// Checks in this order: a blank or missing path, a directory, an empty file (not a database), then
// write access to both the file and its folder, where SQLite keeps its journal files.
void DateiPruefen(const QString& pfad) {
    using namespace DbFehler;
    const QFileInfo info(pfad);
    if (pfad.trimmed().isEmpty() || !info.exists()) Werfen(DateiNichtGefunden, pfad);
    if (info.isDir()) Werfen(DateiNichtOeffenbar, pfad);
    if (info.size() == 0) Werfen(KeineDatenbank, pfad);
    if (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable()) Werfen(NurLesen, pfad);
}

int Pruefung(Verbindung& v, const char* pragma, bool& gut) {
    gut = false;
    int rc;
    Anweisung s = v.Einmal(pragma, rc);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) return rc;
    gut = SpaltenText(s, 0) == u"ok";
    return SQLITE_OK;
}

// A lock held elsewhere is reported as Gesperrt; any other failure to take it is reported as
// DateiNichtOeffenbar.
Karteisperre SperreNehmen(const QString& pfad) {
    Karteisperre sperre(pfad);
    if (sperre.stand() == Karteisperre::Stand::Belegt) Werfen(DbFehler::Gesperrt, pfad);
    if (!sperre.gehalten()) Werfen(DbFehler::DateiNichtOeffenbar, pfad);
    return sperre;
}

// Opens an existing file read-write and never creates one. On failure the handle is closed and the
// error thrown before the Verbindung takes it. NOMUTEX means one thread at a time uses the
// connection.
std::shared_ptr<Verbindung> Verbinden(const QString& pfad, bool exklusiv) {
    auto v = std::make_shared<Verbindung>();
    v->pfad = pfad;
    v->exklusiv = exklusiv;
    // An absolute path never reads as a "file:" URI.
    const QByteArray name = QFile::encodeName(QFileInfo(pfad).absoluteFilePath());
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(h);
        v->SqlFehler(rc);
    }
    v->db = h;
    sqlite3_extended_result_codes(h, 1);
    sqlite3_busy_timeout(h, Wartezeit);
    // Card files come from elsewhere too: their schema gets no say, and
    // triggers a file brings along never run.
    sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    MusterRegistrieren(h);
    // Touches nothing yet: the file is read first by the caller's check.
    if (exklusiv) v->Ausfuehren("PRAGMA locking_mode = EXCLUSIVE");
    return v;
}

// Creates the three bookkeeping tables only when they are absent, so it can run before every
// definition step. Table and field names in them compare without regard to case.
void VerwaltungAnlegen(Verbindung& v) {
    v.Ausfuehren("CREATE TABLE IF NOT EXISTS mw_eigenschaften (name TEXT PRIMARY KEY, wert TEXT);"
                 "CREATE TABLE IF NOT EXISTS mw_felder (tabelle TEXT COLLATE NOCASE, "
                 "feld TEXT COLLATE NOCASE, position INTEGER, leer_erlaubt INTEGER, "
                 "PRIMARY KEY (tabelle, feld));"
                 "CREATE TABLE IF NOT EXISTS mw_indizes (tabelle TEXT COLLATE NOCASE, "
                 "name TEXT COLLATE NOCASE, feld TEXT, eindeutig INTEGER, primaer INTEGER, "
                 "position INTEGER, sqlname TEXT, PRIMARY KEY (tabelle, name));");
}

namespace {

// Runs a definition step inside a savepoint, so that it leaves nothing
// half-made and also works inside a caller's transaction.
template <class F> void Definieren(Verbindung& v, F&& schritt) {
    // A savepoint nests inside an open transaction and acts as a transaction of its own when none
    // runs. SchemaGeaendert runs on both paths, so cached infos never outlive a step that was
    // taken back.
    v.Ausfuehren("SAVEPOINT mw_definition");
    try {
        schritt();
        v.Ausfuehren("RELEASE mw_definition");
    } catch (...) {
        // Called directly, so that a failing rollback cannot replace the exception that is
        // rethrown.
        sqlite3_exec(v.db, "ROLLBACK TO mw_definition; RELEASE mw_definition", nullptr, nullptr,
                     nullptr);
        v.SchemaGeaendert();
        throw;
    }
    v.SchemaGeaendert();
}

} // namespace

// Each field is its name through Bezeichner, a blank, then Deklaration's text, joined by ", ". For
// example, two fields give "CREATE TABLE T (A declA, B declB)" with quoted names.
QByteArray ErstellSql(const QString& name, const std::vector<FeldDefinition>& felder) {
    QByteArray sql = "CREATE TABLE " + Bezeichner(name) + " (";
    for (size_t i = 0; i < felder.size(); ++i)
        sql += (i ? ", " : "") + Bezeichner(felder[i].name) + ' ' + Deklaration(felder[i]);
    return sql + ')';
}

// Every check on the definition runs before anything is written. Only the existence test needs the
// file, and it runs inside the savepoint.
void TabelleAnlegen(Verbindung& v, const TabellenDefinition& t) {
    using namespace DbFehler;
    // Names starting with sqlite_ belong to SQLite, and the bookkeeping tables cannot be
    // redefined.
    if (!NameGueltig(t.name) || t.name.startsWith(u"sqlite_", Qt::CaseInsensitive) ||
        IstVerwaltungstabelle(t.name))
        Werfen(UngueltigerName, t.name);
    if (t.felder.empty()) Werfen(KeineFelder, t.name);
    std::vector<FeldDefinition> felder = t.felder;
    int autoFelder = 0;
    for (size_t i = 0; i < felder.size(); ++i) {
        FeldDefinition& f = felder[i];
        if (!NameGueltig(f.name)) Werfen(UngueltigerName, f.name);
        // Field names clash without regard to case, so Name and NAME are refused as duplicates.
        for (size_t j = 0; j < i; ++j)
            if (felder[j].name.compare(f.name, Qt::CaseInsensitive) == 0)
                Werfen(FeldExistiert, f.name);
        // A text field of size 0 gets 50; otherwise only 1 to 255 are allowed, so 300 fails and
        // 255 passes.
        if (f.typ == FeldTyp::Text && f.groesse == 0) f.groesse = 50;
        if (f.typ == FeldTyp::Text && (f.groesse < 1 || f.groesse > 255))
            Werfen(Allgemein, QStringLiteral("Ungültige Feldgröße für '%1'.").arg(f.name));
        // An AutoWert field must be Integer32, and a table may have at most one. The counter rises
        // only for such fields, so a second one gives 2 > 1 and fails.
        if (f.autoWert && (f.typ != FeldTyp::Integer32 || ++autoFelder > 1))
            Werfen(Allgemein,
                   QStringLiteral("Das Feld '%1' kann kein AutoWert-Feld sein.").arg(f.name));
    }
    Definieren(v, [&] {
        if (v.TabelleVorhanden(t.name)) Werfen(TabelleExistiert, t.name);
        v.Ausfuehren(ErstellSql(t.name, felder));
        VerwaltungAnlegen(v);
        Anweisung a = v.Sql("INSERT INTO mw_felder (tabelle, feld, position, leer_erlaubt) "
                            "VALUES (?1, ?2, ?3, ?4)");
        // Each field gets its position in definition order. The statement is reset after each row
        // so that it can be stepped again with new bindings.
        for (size_t i = 0; i < felder.size(); ++i) {
            BindenVariant(a, 1, t.name);
            BindenVariant(a, 2, felder[i].name);
            sqlite3_bind_int(a, 3, int(i));
            sqlite3_bind_int(a, 4, felder[i].leerErlaubt ? 1 : 0);
            v.Schritte(a);
            sqlite3_reset(a);
        }
    });
}

// The name and field are checked against the table info before the savepoint. An index with the
// same name in any case, or a second primary index, is refused.
void IndexAnlegen(Verbindung& v, const QString& tabelle, const IndexDefinition& index) {
    using namespace DbFehler;
    const auto info = v.Info(tabelle);
    if (!NameGueltig(index.name)) Werfen(UngueltigerName, index.name);
    const int feld = info->Feld(index.feld);
    if (feld < 0) Werfen(ElementNichtGefunden, index.feld);
    for (const IndexDefinition& i : info->indizes) {
        if (i.name.compare(index.name, Qt::CaseInsensitive) == 0)
            Werfen(IndexExistiert, index.name);
        if (i.primaer && index.primaer) Werfen(PrimaerschluesselExistiert, info->name);
    }
    Definieren(v, [&] {
        QByteArray sqlName;
        // An index on the table's key field gets no SQLite index, only a bookkeeping row whose
        // sqlname is NULL.
        if (feld != info->schluesselFeld) {
            // SQLite's index names are unique per file, ours per table.
            const QString basis = QStringLiteral("mw_%1_%2").arg(info->name, index.name);
            QString name = basis;
            // Tries mw_T_I, then mw_T_I_2, mw_T_I_3 and so on, until no object in the file carries
            // that name in any case.
            for (int n = 2;; ++n) {
                Anweisung a = v.Sql("SELECT 1 FROM sqlite_master WHERE name = ?1 COLLATE NOCASE");
                BindenVariant(a, 1, name);
                if (sqlite3_step(a) != SQLITE_ROW) break;
                name = basis + QLatin1Char('_') + QString::number(n);
            }
            sqlName = name.toUtf8();
            // A primary index is always created unique.
            const bool eindeutig = index.eindeutig || index.primaer;
            v.Ausfuehren(QByteArray(eindeutig ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                         Bezeichner(name) + " ON " + info->nameSql + " (" + info->feldSql[feld] +
                         ')');
        }
        VerwaltungAnlegen(v);
        // position counts the table's existing rows, so its indexes are numbered 0, 1, 2 in the
        // order they were added.
        Anweisung a = v.Sql("INSERT INTO mw_indizes (tabelle, name, feld, eindeutig, primaer, "
                            "position, sqlname) VALUES (?1, ?2, ?3, ?4, ?5, "
                            "(SELECT count(*) FROM mw_indizes WHERE tabelle = ?1), ?6)");
        BindenVariant(a, 1, info->name);
        BindenVariant(a, 2, index.name);
        BindenVariant(a, 3, info->felder[feld].name);
        sqlite3_bind_int(a, 4, index.eindeutig || index.primaer);
        sqlite3_bind_int(a, 5, index.primaer);
        if (sqlName.isEmpty())
            sqlite3_bind_null(a, 6);
        else
            sqlite3_bind_text(a, 6, sqlName.constData(), int(sqlName.size()), SQLITE_TRANSIENT);
        v.Schritte(a);
    });
}

} // namespace db

using namespace db;

Datenbank::Datenbank() : d(std::make_unique<Intern>()) {}

Datenbank::~Datenbank() {
    Schliessen();
}

// d->v is null when opening stopped before Verbinden returned; the lock is given up in any case.
void Datenbank::Schliessen() {
    if (d->v) d->v->Schliessen();
    d->sperre.Freigeben();
}

QString Datenbank::Pfad() const {
    return d->v->pfad;
}

QString Datenbank::Gebietsschema() const {
    return d->v->gebietsschema;
}

// Null once the database has been closed.
sqlite3* Datenbank::Handle() const {
    return d->v->db;
}

// Refuses any existing name, even a dangling symlink, as well as a blank path or a missing folder,
// and takes the lock before claiming the file.
std::unique_ptr<Datenbank> Datenbank::Erstellen(const QString& pfad, const QString& gebietsschema) {
    const QFileInfo info(pfad);
    if (info.exists() || info.isSymLink()) Werfen(DbFehler::DatenbankExistiert, pfad);
    if (pfad.trimmed().isEmpty() || !info.absoluteDir().exists())
        Werfen(DbFehler::UngueltigerPfad, pfad);
    Karteisperre sperre = SperreNehmen(pfad);
    {
        // Claims the name first, so that a file made meanwhile is never
        // taken over.
        QFile datei(info.absoluteFilePath());
        // NewOnly fails when the file appeared after the check; the error then tells an existing
        // file apart from other failures.
        if (!datei.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            Werfen(QFileInfo::exists(pfad) ? DbFehler::DatenbankExistiert
                                           : DbFehler::DateiNichtOeffenbar,
                   pfad);
    }
    std::unique_ptr<Datenbank> datenbank(new Datenbank);
    datenbank->d->sperre = std::move(sperre);
    datenbank->d->v = Verbinden(pfad, false);
    Verbindung& v = *datenbank->d->v;
    v.Ausfuehren("PRAGMA synchronous = FULL");
    // The bookkeeping tables and the locale row are written in one transaction, so a failure rolls
    // both back.
    v.Ausfuehren("BEGIN IMMEDIATE");
    try {
        VerwaltungAnlegen(v);
        Anweisung a =
            v.Sql("INSERT INTO mw_eigenschaften (name, wert) VALUES ('gebietsschema', ?1)");
        BindenVariant(a, 1, gebietsschema);
        v.Schritte(a);
        v.Ausfuehren("COMMIT");
    } catch (...) {
        sqlite3_exec(v.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    v.gebietsschema = gebietsschema;
    return datenbank;
}

// The order matters: file checks, cleanup of leftovers, lock, connection, then an integrity check.
// Only after these come the sync mode, the exclusive lock and the locale.
std::unique_ptr<Datenbank> Datenbank::Oeffnen(const QString& pfad, Modus modus) {
    using namespace DbFehler;
    DateiPruefen(pfad);
    // The card file itself may carry a name of the leftovers' pattern.
    ZwischendateienAufraeumen(QFileInfo(pfad).absolutePath(), QStringList{pfad});

    std::unique_ptr<Datenbank> datenbank(new Datenbank);
    datenbank->d->sperre = SperreNehmen(pfad);
    datenbank->d->v = Verbinden(pfad, modus == Modus::Exklusiv);
    Verbindung& v = *datenbank->d->v;

    bool gut = false;
    // quick_check(1) stops at its first finding. Codes meaning the file is no database, or a
    // result other than "ok", become KeineDatenbank; a text file given a card-file name, for
    // example, yields SQLITE_NOTADB. Other failures, such as SQLITE_BUSY, go through SqlFehler.
    const int rc = Pruefung(v, "PRAGMA quick_check(1)", gut);
    const int art = rc & 0xFF;
    if (art == SQLITE_NOTADB || art == SQLITE_CORRUPT || art == SQLITE_FORMAT ||
        art == SQLITE_RANGE || art == SQLITE_ERROR || (rc == SQLITE_OK && !gut))
        Werfen(KeineDatenbank, pfad);
    if (rc != SQLITE_OK) v.SqlFehler(rc);
    // A file that SQLite opened read-only despite the write check is refused.
    if (sqlite3_db_readonly(v.db, "main") == 1) Werfen(NurLesen, pfad);
    v.Ausfuehren("PRAGMA synchronous = FULL");
    if (modus == Modus::Exklusiv) {
        // In exclusive locking mode the lock taken here stays until closing.
        v.Ausfuehren("BEGIN EXCLUSIVE");
        v.Ausfuehren("COMMIT");
    }
    // A file without the bookkeeping table leaves gebietsschema untouched.
    if (v.TabelleVorhanden(QLatin1String(EigenschaftenTabelle))) {
        Anweisung a = v.Sql("SELECT wert FROM mw_eigenschaften WHERE name = 'gebietsschema'");
        if (sqlite3_step(a) == SQLITE_ROW) v.gebietsschema = SpaltenText(a, 0);
    }
    return datenbank;
}

void Datenbank::TabelleAnfuegen(const TabellenDefinition& tabelle) {
    d->v->PruefenOffen();
    TabelleAnlegen(*d->v, tabelle);
}

void Datenbank::IndexAnfuegen(const QString& tabelle, const IndexDefinition& index) {
    IndexAnlegen(*d->v, tabelle, index);
}

// Lists tables in sqlite_master's rowid order, leaving out SQLite's own tables and the bookkeeping
// tables.
QStringList Datenbank::Tabellen() const {
    QStringList namen;
    Anweisung a = d->v->Sql("SELECT name FROM sqlite_master WHERE type = 'table' "
                            "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid");
    int rc;
    while ((rc = sqlite3_step(a)) == SQLITE_ROW) {
        const QString name = SpaltenText(a, 0);
        if (!IstVerwaltungstabelle(name)) namen << name;
    }
    if (rc != SQLITE_DONE) d->v->SqlFehler(rc);
    return namen;
}

TabellenDefinition Datenbank::Definition(const QString& tabelle) const {
    const auto info = d->v->Info(tabelle);
    return {info->name, info->felder};
}

std::vector<IndexDefinition> Datenbank::Indizes(const QString& tabelle) const {
    return d->v->Info(tabelle)->indizes;
}

// Refuses nesting. It checks both the flag and SQLite's autocommit state, so a transaction opened
// by AtomarBeginnen or by raw SQL also counts.
void Datenbank::TransaktionBeginnen() {
    Verbindung& v = *d->v;
    v.PruefenOffen();
    if (v.transaktion || !sqlite3_get_autocommit(v.db))
        Werfen(DbFehler::Allgemein, QStringLiteral("Es läuft bereits eine Transaktion."));
    // IMMEDIATE takes the write lock now, so that no other writer can get
    // between our reads and writes and force a rollback later.
    v.Ausfuehren("BEGIN IMMEDIATE");
    v.transaktion = true;
}

void Datenbank::TransaktionBestaetigen() {
    Verbindung& v = *d->v;
    v.PruefenOffen();
    if (!v.transaktion) Werfen(DbFehler::Allgemein, QStringLiteral("Es läuft keine Transaktion."));
    if (sqlite3_get_autocommit(v.db)) {
        // SQLite already rolled it back after a failed write.
        v.transaktion = false;
        // The flag is already cleared, so the next TransaktionBeginnen works; the dropped infos
        // cannot hold definitions from the lost transaction.
        v.SchemaGeaendert();
        Werfen(DbFehler::Allgemein,
               QStringLiteral("Die Transaktion wurde nach einem Fehler zurückgesetzt."));
    }
    v.Ausfuehren("COMMIT");
    v.transaktion = false;
}

void Datenbank::TransaktionVerwerfen() {
    Verbindung& v = *d->v;
    v.PruefenOffen();
    if (!v.transaktion) Werfen(DbFehler::Allgemein, QStringLiteral("Es läuft keine Transaktion."));
    // Cleared before the rollback, so a failing ROLLBACK does not leave a transaction marked as
    // open. When SQLite has already ended it, there is nothing left to roll back.
    v.transaktion = false;
    if (!sqlite3_get_autocommit(v.db)) v.Ausfuehren("ROLLBACK");
    v.SchemaGeaendert();
}

// Returns true when it opened its own transaction, false when it nested a savepoint in one already
// running. The caller hands that value to AtomarBestaetigen or AtomarVerwerfen so that the
// matching end is used.
bool Datenbank::AtomarBeginnen() {
    Verbindung& v = *d->v;
    v.PruefenOffen();
    if (!sqlite3_get_autocommit(v.db)) {
        v.Ausfuehren("SAVEPOINT mw_atomar");
        return false;
    }
    v.Ausfuehren("BEGIN IMMEDIATE");
    return true;
}

void Datenbank::AtomarBestaetigen(bool eigene) {
    Verbindung& v = *d->v;
    try {
        // A failed commit or release is undone before the error goes on, so no half-ended
        // transaction or savepoint stays open.
        v.Ausfuehren(eigene ? "COMMIT" : "RELEASE mw_atomar");
    } catch (...) {
        AtomarVerwerfen(eigene);
        throw;
    }
}

void Datenbank::AtomarVerwerfen(bool eigene) noexcept {
    Verbindung& v = *d->v;
    // noexcept: rollback errors are ignored, and a closed connection has nothing to undo.
    if (!v.db) return;
    // SQLite may have rolled the whole transaction back already.
    if (!sqlite3_get_autocommit(v.db))
        sqlite3_exec(v.db, eigene ? "ROLLBACK" : "ROLLBACK TO mw_atomar; RELEASE mw_atomar",
                     nullptr, nullptr, nullptr);
    // Rows the cursors hold may be the ones just taken back.
    ++v.stand;
}
