/*
 * Builds, damages and inspects card files for the tests, reading them through the plain SQLite C
 * API. Every reader opens its own read-only connection, queries and closes it, so no handle stays
 * open between calls. Rows become strings of the table name and values joined by '|', gathered in
 * a std::set so lists come out sorted and without duplicates and the contents of two files can be
 * compared directly. Only KarteiMitLueckenAnlegen uses the program's Datenbank layer.
 */
#include "karteiinhalt.h"

#include "plattform/datenbank.h"
#include "testsupport/kartenfixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <set>

namespace karteiinhalt {

namespace {

// Read-only, and the file's own schema runs nothing.
sqlite3* Oeffnen(const QString& pfad) {
    // On failure SQLite may still hand back a handle, which must be closed; read-only mode never
    // creates a missing file.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(pfad).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    return db;
}

QString Wert(sqlite3_stmt* s, int i) {
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_NULL:
        return QStringLiteral("NULL");
    case SQLITE_BLOB:
        return QString::fromLatin1(QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)),
                                              sqlite3_column_bytes(s, i))
                                       .toHex());
    default:
        // Integers and floats are converted to text by SQLite, 42 giving "42".
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
    }
}

// Columns rowid 7, "Haus" and NULL of table Merkwerk give "Merkwerk|7|Haus|NULL".
QString Zeile(const QString& tabelle, sqlite3_stmt* s) {
    QStringList teile{tabelle};
    for (int i = 0; i < sqlite3_column_count(s); ++i)
        teile << Wert(s, i);
    return teile.join(QLatin1Char('|'));
}

// The rows a statement yields until it ends or runs into damage.
void Sammeln(sqlite3* db, const QString& sql, const QString& tabelle, std::set<QString>& ziel) {
    // When prepare fails s stays null and finalize does nothing; a step error such as
    // SQLITE_CORRUPT ends the loop, keeping the rows gathered so far.
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW)
            ziel.insert(Zeile(tabelle, s));
    sqlite3_finalize(s);
}

// Doubles each quote: a"b becomes "a""b".
QString Bezeichner(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

// Deletes the rows at positions anzahl/3 up to below 2*anzahl/3 in one transaction: for 1000,
// positions 333 to 665, 333 rows.
void KarteiMitLueckenAnlegen(const QString& pfad, int anzahl) {
    FixtureKarteiAnlegen(pfad, FixtureBaum(anzahl));
    auto db = Datenbank::Oeffnen(pfad);
    db->TransaktionBeginnen();
    auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
    for (int i = 0; !t->Eof(); ++i) {
        if (i >= anzahl / 3 && i < 2 * anzahl / 3) t->Delete();
        t->MoveNext();
    }
    t.reset();
    db->TransaktionBestaetigen();
    db->Schliessen();
}

void AbgebrochenesSchreiben(const QString& vorlage, const QString& ziel) {
    // Copies of the file and its journal while the transaction is open are
    // what the disk holds when the writer dies at that moment.
    const QString arbeit = ziel + QStringLiteral(".schreiber");
    // Works on a copy so that vorlage stays unchanged.
    QFile::copy(vorlage, arbeit);
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(arbeit).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // A tiny cache spills the changed pages into the file before the commit.
    sqlite3_exec(db, "PRAGMA cache_size = 2; BEGIN; DELETE FROM Merkwerk WHERE rowid % 2 = 0;",
                 nullptr, nullptr, nullptr);
    // The copies are taken while the transaction is open; the rollback afterwards restores only
    // the working copy, which is then deleted.
    QFile::copy(arbeit, ziel);
    QFile::copy(arbeit + QStringLiteral("-journal"), ziel + QStringLiteral("-journal"));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile::remove(arbeit);
}

// Needs more than two leaf pages to pick a middle one; with 4096-byte pages numbered from 1, page
// 5 covers bytes 16384 to 20479.
void SeiteNullen(const QString& pfad) {
    const QList<qint64> seiten = Seiten(pfad, QStringLiteral("Merkwerk"), "leaf");
    QVERIFY(seiten.size() > 2);
    QByteArray bytes = Lesen(pfad);
    const qint64 seite = seiten[seiten.size() / 2];
    bytes.replace((seite - 1) * 4096, 4096, QByteArray(4096, '\0'));
    Schreiben(pfad, bytes);
    // Confirms that the zeroing left a damaged file.
    QVERIFY(Integritaet(pfad) != QLatin1String("ok"));
}

// Table names are read first, then the schema rows and every table's rows go into one set; a table
// that fails midway adds the rows read before the failure.
QStringList Inhalt(const QString& pfad) {
    sqlite3* db = Oeffnen(pfad);
    if (!db) return {};
    QStringList tabellen;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &s,
                           nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW)
            tabellen << Wert(s, 0);
    sqlite3_finalize(s);
    std::set<QString> zeilen;
    Sammeln(db, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"),
            QStringLiteral("sqlite_master"), zeilen);
    for (const QString& t : tabellen)
        Sammeln(db, QStringLiteral("SELECT rowid, * FROM %1").arg(Bezeichner(t)), t, zeilen);
    sqlite3_close(db);
    return QStringList(zeilen.begin(), zeilen.end());
}

QStringList Lesbar(const QString& pfad, const QString& tabelle) {
    sqlite3* db = Oeffnen(pfad);
    if (!db) return {};
    std::set<QString> zeilen;
    // With damage in the middle, the ascending scan reads the rows before it and the descending
    // one those after it; the set merges any overlap.
    for (const char* richtung : {"ASC", "DESC"})
        Sammeln(db,
                QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid %2")
                    .arg(Bezeichner(tabelle), QLatin1String(richtung)),
                tabelle, zeilen);
    sqlite3_close(db);
    return QStringList(zeilen.begin(), zeilen.end());
}

QString Integritaet(const QString& pfad) {
    sqlite3* db = Oeffnen(pfad);
    if (!db) return QStringLiteral("nicht zu öffnen");
    sqlite3_stmt* s = nullptr;
    QString ergebnis = QStringLiteral("keine Antwort");
    // integrity_check(1) stops after the first finding; a sound file yields the single row "ok".
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &s, nullptr) != SQLITE_OK)
        ergebnis = QString::fromUtf8(sqlite3_errmsg(db));
    else if (sqlite3_step(s) == SQLITE_ROW)
        ergebnis = Wert(s, 0);
    else
        ergebnis = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return ergebnis;
}

qint64 FreieSeiten(const QString& pfad) {
    sqlite3* db = Oeffnen(pfad);
    if (!db) return -1;
    sqlite3_stmt* s = nullptr;
    qint64 anzahl = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA freelist_count", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        anzahl = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return anzahl;
}

// Reads the dbstat virtual table; when it cannot be prepared the list stays empty.
QList<qint64> Seiten(const QString& pfad, const QString& name, const char* art) {
    QList<qint64> seiten;
    sqlite3* db = Oeffnen(pfad);
    if (!db) return seiten;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = ?2 "
                           "ORDER BY pageno",
                           -1, &s, nullptr) == SQLITE_OK) {
        const QByteArray n = name.toUtf8();
        // SQLITE_TRANSIENT copies the name; art is bound static, so it must outlive the statement,
        // as string literals do.
        sqlite3_bind_text(s, 1, n.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, art, -1, SQLITE_STATIC);
        while (sqlite3_step(s) == SQLITE_ROW)
            seiten << sqlite3_column_int64(s, 0);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return seiten;
}

// A missing or unreadable file reads as an empty array.
QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    // Truncates any earlier content; open and write errors are not reported.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(inhalt);
}

QStringList Ordner(const QString& ordner) {
    QStringList namen = QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    // QString comparison goes by UTF-16 code units, so uppercase names sort before lowercase.
    std::sort(namen.begin(), namen.end());
    return namen;
}

} // namespace karteiinhalt
