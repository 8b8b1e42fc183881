/*
 * Creates a uniquely named file beside a target with an exclusive open, holds an exclusive flock
 * on it for the object's whole life and records its path in a process-wide set. Writes go straight
 * to that descriptor; Uebernehmen flushes the data, renames the file over or onto the target and
 * flushes the folder, while the destructor removes anything not taken over. The cleaner treats a
 * matching file whose flock it can take at once as abandoned, because a live writer still holds
 * that lock. Device and inode pairs, not names, decide which files are protected and whether a
 * locked descriptor still belongs to its path.
 */
#include "plattform/zwischendatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The cleaner's pattern and glob repeat this marker, so all three must change together.
constexpr const char* Kennung = ".mwtmp-";
// Suffixes SQLite appends for its rollback journal, write-ahead log and shared memory.
constexpr std::array<const char*, 3> Nebendateien = {"-journal", "-wal", "-shm"};

// POSIX calls need the path in the file system's local 8-bit encoding.
QByteArray Lokal(const QString& pfad) {
    return QFile::encodeName(pfad);
}

QString Systemfehler() {
    // Reads errno, so it must run before any other call that could change it.
    return QString::fromLocal8Bit(std::strerror(errno));
}

// True only when the descriptor and the name, without following a final symlink, give the same
// device and inode; false once the name was removed or now points to another file.
bool GleicheDatei(int fd, const QString& pfad) {
    struct stat offen {};
    struct stat genannt {};
    return ::fstat(fd, &offen) == 0 && ::lstat(Lokal(pfad).constData(), &genannt) == 0 &&
           offen.st_dev == genannt.st_dev && offen.st_ino == genannt.st_ino;
}

// Errors are ignored: most of these files usually do not exist.
void NebendateienEntfernen(const QString& pfad) {
    for (const char* endung : Nebendateien)
        ::unlink(Lokal(pfad + QLatin1String(endung)).constData());
}

// The temporary files this process holds. Its own cleaning must not open
// them: closing that second descriptor would drop the SQLite locks of a
// connection working on the file.
struct EigeneDateien {
    QMutex sperre;
    std::set<QString> pfade;

    // One instance per process, built on first use and shared by every thread, hence the mutex.
    static EigeneDateien& Alle() {
        static EigeneDateien alle;
        return alle;
    }
    void Eintragen(const QString& p) {
        QMutexLocker l(&sperre);
        pfade.insert(p);
    }
    void Austragen(const QString& p) {
        QMutexLocker l(&sperre);
        pfade.erase(p);
    }
    bool Enthaelt(const QString& p) {
        QMutexLocker l(&sperre);
        return pfade.count(p) > 0;
    }
};

// Six of 62 characters (sizeof minus 1 drops the terminating NUL), about 5.7·10^10 names.
QString Zufallsteil() {
    static const char zeichen[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    for (int i = 0; i < 6; ++i)
        s += QLatin1Char(zeichen[QRandomGenerator::global()->bounded(int(sizeof zeichen) - 1)]);
    return s;
}

} // namespace

// The temporary file sits in the target's folder, which keeps the later rename within one file
// system.
Zwischendatei::Zwischendatei(const QString& ziel) : m_ziel(QFileInfo(ziel).absoluteFilePath()) {
    const QString basis = m_ziel + QLatin1String(Kennung);
    // EEXIST retries with a new suffix; any other open error ends at once with its text.
    for (int versuch = 0; versuch < 100; ++versuch) {
        const QString pfad = basis + Zufallsteil();
        // O_EXCL never opens an existing file; mode 0666 is reduced by the umask.
        const int fd = ::open(Lokal(pfad).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            m_fehlertext = Systemfehler();
            return;
        }
        // A cleaner of another process may have taken the new file for a
        // leftover between its creation and the lock: then take another.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !GleicheDatei(fd, pfad)) {
            ::close(fd);
            continue;
        }
        m_fd = fd;
        m_pfad = pfad;
        // Registered only once locked and checked; the destructor removes the entry.
        EigeneDateien::Alle().Eintragen(m_pfad);
        return;
    }
    // Reached only after 100 failed attempts.
    m_fehlertext = QStringLiteral("Kein freier Name für eine Zwischendatei.");
}

// Construction failed: there is no file and m_pfad is empty.
Zwischendatei::~Zwischendatei() {
    if (m_fd < 0) return;
    if (!m_uebernommen) {
        ::unlink(Lokal(m_pfad).constData());
        NebendateienEntfernen(m_pfad);
    }
    // Closing the descriptor releases the flock.
    EigeneDateien::Alle().Austragen(m_pfad);
    ::close(m_fd);
}

// write may take fewer bytes than asked, so it loops; EINTR retries, a return of 0 or an error
// stops. Successive calls append; empty data returns true.
bool Zwischendatei::Schreiben(const QByteArray& daten) {
    qsizetype geschrieben = 0;
    while (geschrieben < daten.size()) {
        const ssize_t n =
            ::write(m_fd, daten.constData() + geschrieben, size_t(daten.size() - geschrieben));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_fehlertext = Systemfehler();
            return false;
        }
        geschrieben += n;
    }
    return true;
}

bool Zwischendatei::Uebernehmen(bool ersetzen) {
    // Reset so the result of an earlier call does not remain.
    m_zielVorhanden = false;
    struct stat bisher {};
    // Only when replacing an existing target; the mask keeps permission, setuid, setgid and sticky
    // bits and drops the type bits. A failed fchmod is ignored.
    if (::stat(Lokal(m_ziel).constData(), &bisher) == 0 && ersetzen)
        ::fchmod(m_fd, bisher.st_mode & 07777);
    // Flushed before the rename so the target name never points to data not yet on disk.
    if (::fsync(m_fd) != 0) {
        m_fehlertext = Systemfehler();
        return false;
    }
    const QByteArray von = Lokal(m_pfad);
    const QByteArray nach = Lokal(m_ziel);
    int rc;
    if (ersetzen) {
        rc = ::rename(von.constData(), nach.constData());
    } else {
        rc = ::renameat2(AT_FDCWD, von.constData(), AT_FDCWD, nach.constData(), RENAME_NOREPLACE);
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // File systems without that flag: a hard link never replaces.
            rc = ::link(von.constData(), nach.constData());
            // Both names share the inode; removing the temporary name leaves only the target,
            // while the descriptor and its lock stay valid.
            if (rc == 0) ::unlink(von.constData());
        }
    }
    if (rc != 0) {
        // errno still holds the error of the failed call.
        m_zielVorhanden = errno == EEXIST;
        m_fehlertext = Systemfehler();
        return false;
    }
    // Keeps the destructor from deleting the file now under the target's name.
    m_uebernommen = true;
    // Flushing the folder makes the rename itself durable.
    AufPlatte(QFileInfo(m_ziel).absolutePath());
    return true;
}

int ZwischendateienAufraeumen(const QString& ordner, const QStringList& ausser) {
    // Group 1 is the main file, group 2 an optional side-file suffix:
    // "kartei.mdb.mwtmp-a1B2c3-wal" gives "kartei.mdb.mwtmp-a1B2c3" and "-wal".
    static const QRegularExpression muster(
        QStringLiteral("^(.+\\.mwtmp-[A-Za-z0-9]{6})(-journal|-wal|-shm)?$"));
    const QDir dir(ordner);
    const QStringList namen = dir.entryList(QStringList{QStringLiteral("*.mwtmp-*")},
                                            QDir::Files | QDir::Hidden | QDir::System);
    // The files to keep, by what they are rather than by their spelling.
    std::vector<std::pair<dev_t, ino_t>> geschuetzt;
    for (const QString& pfad : ausser) {
        struct stat st {};
        // stat follows symlinks, so a protected link protects its target; unreachable paths
        // protect nothing.
        if (!pfad.isEmpty() && ::stat(Lokal(pfad).constData(), &st) == 0)
            geschuetzt.emplace_back(st.st_dev, st.st_ino);
    }
    const auto istGeschuetzt = [&](const struct stat& st) {
        return std::find(geschuetzt.begin(), geschuetzt.end(), std::pair{st.st_dev, st.st_ino}) !=
               geschuetzt.end();
    };
    int entfernt = 0;
    for (const QString& name : namen) {
        const auto treffer = muster.match(name);
        if (!treffer.hasMatch()) continue;
        const QString haupt = dir.absoluteFilePath(treffer.captured(1));
        // A side file is handled here only when its main file is gone; otherwise it goes with the
        // main file below.
        if (treffer.capturedLength(2) > 0) {
            // A journal whose file is gone belongs to nothing any more.
            const QByteArray journal = Lokal(dir.absoluteFilePath(name));
            struct stat st {};
            // Only ENOENT counts as gone; any other lstat error keeps the journal.
            if (::lstat(Lokal(haupt).constData(), &st) != 0 && errno == ENOENT &&
                ::lstat(journal.constData(), &st) == 0 && S_ISREG(st.st_mode) && !istGeschuetzt(st))
                ::unlink(journal.constData());
            continue;
        }
        // Files of this process are skipped before any descriptor is opened.
        if (EigeneDateien::Alle().Enthaelt(haupt)) continue;
        const int fd =
            ::open(Lokal(haupt).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // The non-blocking lock succeeds only when no writer holds it; GleicheDatei then checks
        // that the name was not replaced between open and lock.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && !istGeschuetzt(st) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && GleicheDatei(fd, haupt)) {
            // Side files go first, while the lock still guards the main file.
            for (const char* endung : Nebendateien) {
                const QByteArray neben = Lokal(haupt + QLatin1String(endung));
                struct stat ns {};
                if (::lstat(neben.constData(), &ns) == 0 && !istGeschuetzt(ns))
                    ::unlink(neben.constData());
            }
            // Only main files count; side files removed are not included.
            if (::unlink(Lokal(haupt).constData()) == 0) ++entfernt;
        }
        ::close(fd);
    }
    return entfernt;
}

// Opened read-only, which suffices for fsync on a folder too; all errors are ignored.
void AufPlatte(const QString& pfad) {
    const int fd = ::open(Lokal(pfad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
