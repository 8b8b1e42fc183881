#include "dbkompakt/reorganisation.h"

#include "plattform/datenbank.h"
#include "plattform/karteisperre.h"
#include "plattform/zwischendatei.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// A copy where the file system has no hard links; false when the name is
// taken. What it made it removes again when the copy fails.
bool KopieAnlegen(const QString& kartei, const QString& sicherung) {
    QFile quelle(kartei);
    if (!quelle.open(QIODevice::ReadOnly)) Werfen(QStringLiteral("Nicht zu lesen"), kartei, EIO);
    const int fd =
        ::open(Lokal(sicherung).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) return false;
        Werfen(QStringLiteral("Keine Kopie von"), kartei);
    }
    QFile ziel;
    bool gut = ziel.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    while (gut && !quelle.atEnd()) {
        const QByteArray block = quelle.read(1 << 20);
        gut = quelle.error() == QFileDevice::NoError && ziel.write(block) == block.size();
    }
    gut = gut && ziel.flush() && ::fsync(fd) == 0;
    ziel.close();
    if (!gut) {
        ::unlink(Lokal(sicherung).constData());
        Werfen(QStringLiteral("Keine Kopie von"), kartei, EIO);
    }
    return true;
}

// Keeps the original under a name nobody has used: a hard link costs
// nothing and is the original itself. Gives the backup's path.
QString Sichern(const QString& kartei) {
    const QDateTime jetzt = QDateTime::currentDateTime();
    for (int versuch = 1; versuch <= 1000; ++versuch) {
        const QString sicherung = Sicherungsname(kartei, jetzt, versuch);
        if (::link(Lokal(kartei).constData(), Lokal(sicherung).constData()) == 0) {
            AufPlatte(QFileInfo(kartei).absolutePath());
            return sicherung;
        }
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK && errno != EXDEV)
            Werfen(QStringLiteral("Keine Sicherung von"), kartei);
        if (KopieAnlegen(kartei, sicherung)) {
            AufPlatte(QFileInfo(kartei).absolutePath());
            return sicherung;
        }
    }
    Werfen(QStringLiteral("Kein freier Name für die Sicherung von"), kartei, EEXIST);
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

void Ersetzen(Zwischendatei& neu, const QString& kartei) {
    // A journal beside the card file would be played into the new file.
    if (QFileInfo::exists(kartei + QStringLiteral("-journal")))
        Werfen(QStringLiteral("Journal vorhanden zu"), kartei, EBUSY);
    if (!neu.Uebernehmen(true))
        throw Fehler{
            DbFehler::DatentraegerFehler,
            QStringLiteral("Nicht umzubenennen '%1': %2").arg(neu.Pfad(), neu.Fehlertext())};
}

} // namespace

QString Sicherungsname(const QString& kartei, const QDateTime& zeitpunkt, int versuch) {
    QString name =
        kartei + QLatin1Char('.') + zeitpunkt.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    if (versuch > 1) name += QLatin1Char('-') + QString::number(versuch);
    return name + QStringLiteral(".bak");
}

Ergebnis Ausfuehren(const QString& eingabe, const std::function<void(Schritt)>& vorSchritt) {
    Ergebnis e;
    // The file itself, not a symbolic link to it: the new file takes its
    // place beside it, and the link stays good.
    const QFileInfo info(eingabe.trimmed());
    const QString kartei =
        info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();

    QString sicherung;
    std::optional<Zwischendatei> neu;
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
        // Before the backup, so that it holds what SQLite takes for the file.
        schritt(Schritt::Journal, [&] { Datenbank::JournalBereinigen(kartei); });
        original = KennungVon(kartei);
        schritt(Schritt::Sichern, [&] { sicherung = Sichern(kartei); });
        schritt(Schritt::Reparieren, [&] {
            Datenbank::Reparieren(kartei);
            e.repariert = !(KennungVon(kartei) == *original);
        });
        schritt(Schritt::Komprimieren, [&] {
            neu.emplace(kartei);
            Datenbank::Komprimieren(kartei, *neu);
        });
        schritt(Schritt::Pruefen, [&] { Pruefen(neu->Pfad()); });
        schritt(Schritt::Ersetzen, [&] { Ersetzen(*neu, kartei); });
        e.erfolg = true;
    } catch (const Fehler& f) {
        e.fehler = f;
    } catch (const std::exception& x) {
        e.fehler = Fehler{0, QString::fromLocal8Bit(x.what())};
    }

    // A compacted file that did not take the card file's place goes.
    neu.reset();
    if (!e.erfolg && original) {
        // Also when the repair swapped the file and failed afterwards.
        struct stat s {};
        e.repariert = e.repariert || ::stat(Lokal(kartei).constData(), &s) != 0 ||
                      !(Kennung{s.st_dev, s.st_ino} == *original);
    }
    e.sicherungBehalten = !sicherung.isEmpty() && e.repariert;
    if (e.sicherungBehalten)
        e.sicherung = sicherung;
    else if (!sicherung.isEmpty())
        ::unlink(Lokal(sicherung).constData());
    return e;
}

} // namespace Reorganisation
