#include "dbkompakt/reorganisation.h"

#include "plattform/datenbank.h"
#include "plattform/karteisperre.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace Reorganisation {

namespace {

[[noreturn]] void Werfen(const QString& was, const QString& pfad, int nummer = errno) {
    throw Fehler{nummer, was + QStringLiteral(" '") + pfad + QStringLiteral("': ") +
                             QString::fromLocal8Bit(std::strerror(nummer))};
}

QByteArray Lokal(const QString& pfad) {
    return QFile::encodeName(pfad);
}

struct Kennung {
    dev_t geraet = 0;
    ino_t knoten = 0;
    bool operator==(const Kennung&) const = default;
};

Kennung KennungVon(const QString& pfad) {
    struct stat s {};
    if (::stat(Lokal(pfad).constData(), &s) != 0) Werfen(QStringLiteral("Keine Datei"), pfad);
    if (!S_ISREG(s.st_mode)) Werfen(QStringLiteral("Keine Datei"), pfad, EISDIR);
    return {s.st_dev, s.st_ino};
}

void Entfernen(const QString& pfad) {
    if (::unlink(Lokal(pfad).constData()) != 0 && errno != ENOENT)
        Werfen(QStringLiteral("Nicht zu entfernen"), pfad);
}

void OrdnerAufPlatte(const QString& datei) {
    const int fd = ::open(Lokal(QFileInfo(datei).absolutePath()).constData(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The backup replaces an older one. A hard link costs nothing and is the
// original itself; where the file system has none, a copy.
void Sichern(const QString& kartei, const QString& sicherung) {
    Entfernen(sicherung);
    if (::link(Lokal(kartei).constData(), Lokal(sicherung).constData()) == 0) return;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != EXDEV)
        Werfen(QStringLiteral("Keine Sicherung von"), kartei);
    if (!QFile::copy(kartei, sicherung)) Werfen(QStringLiteral("Keine Kopie von"), kartei, EIO);
}

// SQLite's full check of the new file, on a read-only connection of its
// own: the adapter's open would check the file a second time first. Its
// schema gets no say, as on every connection to a card file.
void Pruefen(const QString& datei) {
    sqlite3* db = nullptr;
    QString ergebnis = QStringLiteral("nicht zu öffnen");
    if (sqlite3_open_v2(Lokal(datei).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            ergebnis = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        else
            ergebnis = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    if (ergebnis != QLatin1String("ok"))
        throw Fehler{DbFehler::Beschaedigt,
                     QStringLiteral("Prüfung von '%1': %2").arg(datei, ergebnis.left(200))};
}

void Ersetzen(const QString& neu, const QString& kartei) {
    // A journal beside the card file would be played into the new file.
    if (QFileInfo::exists(kartei + QStringLiteral("-journal")))
        Werfen(QStringLiteral("Journal vorhanden zu"), kartei, EBUSY);
    if (std::rename(Lokal(neu).constData(), Lokal(kartei).constData()) != 0)
        Werfen(QStringLiteral("Nicht umzubenennen"), neu);
    OrdnerAufPlatte(kartei);
}

} // namespace

QString TemporaerName(const QString& kartei) {
    return kartei + QStringLiteral(".kompakt");
}

QString Sicherungsname(const QString& kartei) {
    return kartei + QStringLiteral(".bak");
}

Ergebnis Ausfuehren(const QString& eingabe, const std::function<void(Schritt)>& vorSchritt) {
    Ergebnis e;
    // The file itself, not a symbolic link to it: the new file takes its
    // place beside it, and the link stays good.
    const QFileInfo info(eingabe.trimmed());
    const QString kartei =
        info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QString temporaer = TemporaerName(kartei);
    const QString sicherung = Sicherungsname(kartei);

    bool gesichert = false;
    bool komprimiert = false;
    std::optional<Kennung> original;
    Karteisperre sperre;
    const auto schritt = [&](Schritt s, auto&& arbeit) {
        e.schritt = s;
        if (vorSchritt) vorSchritt(s);
        arbeit();
    };
    try {
        schritt(Schritt::Name, [&] {
            if (!info.fileName().contains(QLatin1Char('.')))
                throw Fehler{DbFehler::UngueltigerName,
                             QStringLiteral("Dateiname ohne '.': '%1'").arg(info.fileName())};
        });
        schritt(Schritt::Sperren, [&] {
            sperre = Karteisperre(kartei);
            if (sperre.stand() == Karteisperre::Stand::Belegt)
                throw Fehler{DbFehler::Gesperrt, QStringLiteral("In Benutzung: '%1'").arg(kartei)};
            if (!sperre.gehalten()) Werfen(QStringLiteral("Keine Sperre für"), kartei, EACCES);
        });
        original = KennungVon(kartei);
        schritt(Schritt::Sichern, [&] {
            Sichern(kartei, sicherung);
            gesichert = true;
        });
        schritt(Schritt::Reparieren, [&] {
            Datenbank::Reparieren(kartei);
            e.repariert = !(KennungVon(kartei) == *original);
        });
        schritt(Schritt::Komprimieren, [&] {
            // Left by a run that was killed: nobody else makes this name,
            // and the lock keeps other runs out.
            Entfernen(temporaer);
            komprimiert = true;
            Datenbank::Komprimieren(kartei, temporaer);
        });
        schritt(Schritt::Pruefen, [&] { Pruefen(temporaer); });
        schritt(Schritt::Ersetzen, [&] { Ersetzen(temporaer, kartei); });
        komprimiert = false;
        e.erfolg = true;
    } catch (const Fehler& f) {
        e.fehler = f;
    } catch (const std::exception& x) {
        e.fehler = Fehler{0, QString::fromLocal8Bit(x.what())};
    }

    if (komprimiert) ::unlink(Lokal(temporaer).constData());
    if (!e.erfolg && original) {
        // Also when the repair swapped the file and failed afterwards.
        struct stat s {};
        e.repariert = e.repariert || ::stat(Lokal(kartei).constData(), &s) != 0 ||
                      !(Kennung{s.st_dev, s.st_ino} == *original);
    }
    e.sicherungBehalten = gesichert && e.repariert;
    if (gesichert && !e.sicherungBehalten) ::unlink(Lokal(sicherung).constData());
    return e;
}

} // namespace Reorganisation
