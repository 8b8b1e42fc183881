// Repair in place and compaction into a new file.

#include "plattform/datenbank_intern.h"
#include "plattform/datenbank_seiten.h"
#include "plattform/zwischendatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

using namespace db;

namespace {

// One table to rebuild: where its rows go and how they are read.
struct Ziel {
    QByteArray tabelle;
    std::vector<QByteArray> spalten;
    int schluessel = -1;  // the column that is the rowid itself
    bool mitRowid = true; // the table has rowids to walk by
    qint64 wurzel = 0;    // its root page
    bool vollstaendig = true;

    QByteArray Einfuegen() const {
        QByteArray liste, platzhalter;
        const bool rowid = schluessel < 0;
        for (size_t i = 0; i < spalten.size(); ++i)
            liste += (i ? ", " : "") + spalten[i];
        for (size_t i = 0; i < spalten.size() + (rowid ? 1 : 0); ++i)
            platzhalter += i ? ", ?" : "?";
        return "INSERT OR IGNORE INTO " + tabelle + " (" + (rowid ? "rowid, " : "") + liste +
               ") VALUES (" + platzhalter + ')';
    }
};

// Copies the rows of one table that its tree still yields. A damaged page
// stops a scan; the scan then starts again behind it with growing jumps, and
// a last scan from the top down collects what lies behind the damage.
void ZeilenRetten(Verbindung& alt, Verbindung& neu, Ziel& ziel) {
    QByteArray liste;
    for (size_t i = 0; i < ziel.spalten.size(); ++i)
        liste += (i ? ", " : "") + ziel.spalten[i];
    Anweisung einfuegen = neu.Sql(ziel.Einfuegen());
    const bool rowidMitnehmen = ziel.schluessel < 0;

    // Gives false when the scan stopped at damage.
    const auto durchlauf = [&](const QByteArray& sql, qint64 ab, qint64& letzter, bool& weiter) {
        int rc;
        Anweisung s = alt.Einmal(sql, rc);
        if (rc != SQLITE_OK) return false;
        if (ziel.mitRowid) sqlite3_bind_int64(s, 1, ab);
        weiter = false;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const int erste = ziel.mitRowid ? 1 : 0;
            int stelle = 1;
            if (rowidMitnehmen) sqlite3_bind_value(einfuegen, stelle++, sqlite3_column_value(s, 0));
            for (int i = 0; i < int(ziel.spalten.size()); ++i)
                sqlite3_bind_value(einfuegen, stelle++, sqlite3_column_value(s, erste + i));
            const int rcNeu = sqlite3_step(einfuegen);
            sqlite3_reset(einfuegen);
            if (rcNeu != SQLITE_DONE) neu.SqlFehler(rcNeu);
            if (ziel.mitRowid) letzter = sqlite3_column_int64(s, 0);
            weiter = true;
        }
        return rc == SQLITE_DONE;
    };

    const QByteArray auswahl =
        "SELECT " + QByteArray(ziel.mitRowid ? "rowid, " : "") + liste + " FROM " + ziel.tabelle;
    qint64 egal = 0;
    bool weiter = false;
    if (!ziel.mitRowid) {
        ziel.vollstaendig = durchlauf(auswahl, 0, egal, weiter);
        return;
    }
    constexpr qint64 kleinster = std::numeric_limits<qint64>::min();
    constexpr qint64 groesster = std::numeric_limits<qint64>::max();
    qint64 letzter = kleinster, ab = kleinster, sprung = 1;
    for (int versuch = 0;; ++versuch) {
        if (durchlauf(auswahl + " WHERE rowid > ?1 ORDER BY rowid", ab, letzter, weiter)) break;
        ziel.vollstaendig = false;
        sprung = weiter ? 1 : (sprung > groesster / 4 ? groesster : sprung * 4);
        const qint64 basis = std::max(letzter, ab);
        if (versuch == 200 || basis > groesster - sprung) break;
        ab = basis + sprung;
    }
    if (!ziel.vollstaendig)
        durchlauf(auswahl + " WHERE rowid > ?1 ORDER BY rowid DESC", letzter, egal, weiter);
}

// For tables whose tree is damaged: the rows of their leaf pages read
// straight from the file, and of leaf pages that no tree reaches any more,
// when their shape fits exactly one such table.
void SeitenRetten(QFile& datei, Verbindung& neu, std::vector<Ziel>& ziele) {
    Seitenleser leser(datei);
    if (!leser.Gueltig()) return;
    std::set<qint64> erreicht;
    std::vector<std::set<qint64>> blaetter(ziele.size());
    for (size_t i = 0; i < ziele.size(); ++i) {
        leser.Blaetter(ziele[i].wurzel, blaetter[i]);
        erreicht.insert(blaetter[i].begin(), blaetter[i].end());
    }
    const auto einfuegen = [&](Ziel& z, qint64 rowid, std::vector<Speicherwert>& werte) {
        werte.resize(z.spalten.size());
        Anweisung a = neu.Sql(z.Einfuegen());
        int stelle = 1;
        if (z.schluessel >= 0)
            werte[z.schluessel] = Speicherwert::Ganz(rowid);
        else
            sqlite3_bind_int64(a, stelle++, rowid);
        for (const Speicherwert& w : werte)
            Binden(a, stelle++, w);
        const int rc = sqlite3_step(a);
        if (rc != SQLITE_DONE && (rc & 0xFF) != SQLITE_CONSTRAINT) neu.SqlFehler(rc);
    };
    for (size_t i = 0; i < ziele.size(); ++i) {
        if (ziele[i].vollstaendig) continue;
        for (qint64 seite : blaetter[i])
            leser.Zeilen(seite, [&](qint64 rowid, std::vector<Speicherwert>& werte) {
                if (werte.size() <= ziele[i].spalten.size()) einfuegen(ziele[i], rowid, werte);
            });
    }
    for (qint64 seite : leser.Waisen(erreicht)) {
        leser.Zeilen(seite, [&](qint64 rowid, std::vector<Speicherwert>& werte) {
            Ziel* passend = nullptr;
            for (Ziel& z : ziele) {
                if (z.vollstaendig || z.spalten.size() != werte.size()) continue;
                if (z.schluessel >= 0 && werte[z.schluessel].art != SQLITE_NULL) continue;
                if (passend) return; // could be either: leave it
                passend = &z;
            }
            if (passend) einfuegen(*passend, rowid, werte);
        });
    }
}

std::vector<QByteArray> Spalten(std::initializer_list<const char*> namen) {
    std::vector<QByteArray> ergebnis;
    for (const char* n : namen)
        ergebnis.push_back(n);
    return ergebnis;
}

void Neuaufbau(Verbindung& alt, Verbindung& neu, QFile& datei) {
    std::vector<std::pair<QString, qint64>> tabellen;
    {
        int rc;
        Anweisung s = alt.Einmal(
            "SELECT name, rootpage FROM sqlite_master WHERE type = 'table' ORDER BY rowid", rc);
        if (rc == SQLITE_OK)
            while ((rc = sqlite3_step(s)) == SQLITE_ROW)
                tabellen.emplace_back(SpaltenText(s, 0), sqlite3_column_int64(s, 1));
        if (rc != SQLITE_DONE) Werfen(DbFehler::Beschaedigt, alt.pfad);
    }

    neu.Ausfuehren("BEGIN");
    VerwaltungAnlegen(neu);
    std::vector<std::shared_ptr<const TabellenInfo>> infos;
    std::vector<Ziel> ziele;
    for (const auto& [name, wurzel] : tabellen) {
        Ziel z;
        z.wurzel = wurzel;
        if (name.startsWith(u"sqlite_")) {
            continue;
        } else if (name == QLatin1String(EigenschaftenTabelle)) {
            z.spalten = Spalten({"name", "wert"});
        } else if (name == QLatin1String(FelderTabelle)) {
            z.spalten = Spalten({"tabelle", "feld", "position", "leer_erlaubt"});
        } else if (name == QLatin1String(IndizesTabelle)) {
            z.spalten =
                Spalten({"tabelle", "name", "feld", "eindeutig", "primaer", "position", "sqlname"});
        } else {
            std::shared_ptr<const TabellenInfo> info;
            try {
                info = alt.Info(name);
            } catch (const Fehler&) {
                continue; // its definition is lost with the damage
            }
            neu.Ausfuehren(ErstellSql(info->name, info->felder));
            z.spalten = info->feldSql;
            for (const FeldDefinition& f : info->felder)
                if (f.autoWert) z.schluessel = f.position;
            z.mitRowid = !info->zeileSql.isEmpty();
            infos.push_back(info);
        }
        z.tabelle = Bezeichner(name);
        ZeilenRetten(alt, neu, z);
        ziele.push_back(std::move(z));
    }
    bool beschaedigt = false;
    for (const Ziel& z : ziele)
        beschaedigt = beschaedigt || !z.vollstaendig;
    if (beschaedigt) SeitenRetten(datei, neu, ziele);
    // Indexes last, on the rows that made it.
    for (const auto& info : infos) {
        for (size_t i = 0; i < info->indizes.size(); ++i) {
            const int feld = info->Feld(info->indizes[i].feld);
            if (info->indexSql[i].isEmpty() || feld < 0) continue;
            const QByteArray sql =
                QByteArray(info->indizes[i].eindeutig ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                Bezeichner(QString::fromUtf8(info->indexSql[i])) + " ON " + info->nameSql + " (" +
                info->feldSql[feld] + ')';
            // Damaged data may hold duplicates now; the rows count more.
            sqlite3_exec(neu.db, sql.constData(), nullptr, nullptr, nullptr);
        }
    }

    // Keys once given out stay used, so the counters never go back.
    int rc;
    Anweisung folge = alt.Einmal("SELECT name, seq FROM sqlite_sequence", rc);
    if (rc == SQLITE_OK && neu.TabelleVorhanden(QStringLiteral("sqlite_sequence"))) {
        Anweisung setzen = neu.Sql("UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1");
        Anweisung anlegen =
            neu.Sql("INSERT INTO sqlite_sequence (name, seq) SELECT ?1, ?2 "
                    "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = ?1) "
                    "AND EXISTS (SELECT 1 FROM sqlite_master WHERE name = ?1)");
        while (sqlite3_step(folge) == SQLITE_ROW) {
            for (sqlite3_stmt* z :
                 {static_cast<sqlite3_stmt*>(setzen), static_cast<sqlite3_stmt*>(anlegen)}) {
                sqlite3_bind_value(z, 1, sqlite3_column_value(folge, 0));
                sqlite3_bind_value(z, 2, sqlite3_column_value(folge, 1));
                const int schritt = sqlite3_step(z);
                sqlite3_reset(z);
                if (schritt != SQLITE_DONE && (schritt & 0xFF) != SQLITE_CONSTRAINT)
                    neu.SqlFehler(schritt);
            }
        }
    }
    neu.Ausfuehren("COMMIT");
}

} // namespace

void Datenbank::JournalBereinigen(const QString& pfad) {
    const QString journal = QFileInfo(pfad).absoluteFilePath() + QStringLiteral("-journal");
    if (!QFileInfo::exists(journal) && !QFileInfo(journal).isSymLink()) return;
    DateiPruefen(pfad);
    const Karteisperre sperre = SperreNehmen(pfad);
    // Not in exclusive locking mode, in which SQLite would keep the journal
    // after playing it back.
    auto v = Verbinden(pfad, false);
    // The first read plays a hot journal back and removes it. A journal
    // still there is one SQLite does not take for hot; with the file locked
    // exclusively no writer can be using it, and this connection has
    // written nothing.
    v->Ausfuehren("BEGIN EXCLUSIVE");
    if (!QFile::remove(journal) && QFileInfo::exists(journal)) {
        sqlite3_exec(v->db, "ROLLBACK", nullptr, nullptr, nullptr);
        Werfen(DbFehler::DatentraegerFehler, journal);
    }
    v->Ausfuehren("COMMIT");
    v->Schliessen();
}

void Datenbank::Reparieren(const QString& pfad) {
    DateiPruefen(pfad);
    const Karteisperre sperre = SperreNehmen(pfad);
    const QFileInfo info(pfad);
    ZwischendateienAufraeumen(info.absolutePath(), QStringList{pfad});
    JournalBereinigen(pfad);
    // For reading damaged pages directly; declared first so that it is
    // closed after the connection, whose lock its closing would drop.
    QFile datei(info.absoluteFilePath());
    auto alt = Verbinden(pfad, true);
    {
        bool gut = false;
        const int rc = Pruefung(*alt, "PRAGMA integrity_check(1)", gut);
        const int art = rc & 0xFF;
        if (art == SQLITE_NOTADB) Werfen(DbFehler::KeineDatenbank, pfad);
        if (art == SQLITE_BUSY || art == SQLITE_LOCKED) Werfen(DbFehler::Gesperrt, pfad);
        // Without a readable schema there is nothing to rebuild from.
        if (rc != SQLITE_OK) Werfen(DbFehler::Beschaedigt, pfad);
        if (gut) return;
    }
    // Keep everybody out while the rows are copied.
    alt->Ausfuehren("BEGIN EXCLUSIVE");
    alt->Ausfuehren("COMMIT");
    datei.open(QIODevice::ReadOnly);

    // Declared before the connection to it, which must be closed before the
    // file's lock goes.
    Zwischendatei neueDatei(info.absoluteFilePath());
    if (!neueDatei.Offen()) Werfen(DbFehler::DateiNichtOeffenbar, neueDatei.Fehlertext());
    {
        auto neu = Verbinden(neueDatei.Pfad(), false);
        neu->Ausfuehren("PRAGMA synchronous = FULL");
        Neuaufbau(*alt, *neu, datei);
        neu->Schliessen();
    }
    alt->Schliessen();
    datei.close(); // only now: its closing would have dropped the lock
    // A journal left beside the old file would be played into the new one.
    QFile::remove(info.absoluteFilePath() + QStringLiteral("-journal"));
    if (!neueDatei.Uebernehmen(true)) Werfen(DbFehler::DatentraegerFehler);
}

void Datenbank::Komprimieren(const QString& quelle, const QString& ziel) {
    const QFileInfo zielInfo(ziel);
    if (zielInfo.exists() || zielInfo.isSymLink()) Werfen(DbFehler::DatenbankExistiert, ziel);
    if (ziel.trimmed().isEmpty() || !zielInfo.absoluteDir().exists())
        Werfen(DbFehler::UngueltigerPfad, ziel);
    ZwischendateienAufraeumen(zielInfo.absolutePath(), QStringList{quelle, ziel});
    // Written under a name of its own and moved into place when complete, so
    // that a failed or killed run never leaves a half-written target that
    // would block the next one.
    Zwischendatei neu(zielInfo.absoluteFilePath());
    Komprimieren(quelle, neu);
    if (!neu.Uebernehmen(false))
        Werfen(neu.ZielVorhanden() ? DbFehler::DatenbankExistiert : DbFehler::DatentraegerFehler,
               ziel);
}

void Datenbank::Komprimieren(const QString& quelle, Zwischendatei& ziel) {
    if (!ziel.Offen()) Werfen(DbFehler::DateiNichtOeffenbar, ziel.Fehlertext());
    auto datenbank = Oeffnen(quelle);
    Verbindung& v = *datenbank->d->v;
    Anweisung a = v.Sql("VACUUM INTO ?1");
    BindenVariant(a, 1, ziel.Pfad());
    v.Schritte(a);
}
