/*
 * Takes and releases a non-waiting flock on the lock file beside a card file, shared within the
 * process. The constructor opens or creates the lock file and, under the register's mutex, either
 * joins an entry already held for the same device and inode or locks the file and records it.
 * Freigeben counts the holder down and, at zero, unlinks the file while still locked and closes
 * it. Moves carry only the state and key, so the register alone owns descriptors.
 */
#include "plattform/karteisperre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

namespace {

// The locks this process holds, by the lock file's device and inode: flock
// belongs to one open file, so a second open of the same lock file in this
// process would shut itself out.
struct Eintrag {
    // The one locked descriptor; anzahl counts the objects in this process sharing it, and the
    // entry goes when it reaches zero.
    int fd = -1;
    QByteArray pfad;
    int anzahl = 0;
};
using Schluessel = std::pair<quint64, quint64>;

struct Register {
    std::mutex m;
    std::map<Schluessel, Eintrag> eintraege;
};

Register& Gehaltene() {
    static Register r;
    return r;
}

bool Gleich(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

QString Karteisperre::Sperrdatei(const QString& kartei) {
    const QFileInfo info(kartei);
    // Empty when the card file does not exist yet; then the folder is resolved and the name
    // appended, or the plain absolute path is used if the folder is missing too.
    QString pfad = info.canonicalFilePath();
    if (pfad.isEmpty()) {
        const QString ordner = QFileInfo(info.absolutePath()).canonicalFilePath();
        pfad =
            (ordner.isEmpty() ? info.absolutePath() : ordner) + QLatin1Char('/') + info.fileName();
    }
    return pfad + QStringLiteral(".sperre");
}

Karteisperre::Karteisperre(const QString& kartei) {
    const QByteArray pfad = QFile::encodeName(Sperrdatei(kartei));
    Register& r = Gehaltene();
    const std::lock_guard<std::mutex> schloss(r.m);
    // Every early return leaves Unmoeglich, as does losing the race all 20 times.
    m_stand = Stand::Unmoeglich;
    // A holder removes the file when it lets go; whoever locked the removed
    // file in that moment tries again on a new one.
    for (int versuch = 0; versuch < 20; ++versuch) {
        const int fd = ::open(pfad.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) return;
        struct stat offen {};
        if (::fstat(fd, &offen) != 0 || !S_ISREG(offen.st_mode)) {
            ::close(fd);
            return;
        }
        const Schluessel schluessel{quint64(offen.st_dev), quint64(offen.st_ino)};
        // A second flock through this new descriptor would fail with EWOULDBLOCK, so the held
        // entry is shared instead.
        if (auto it = r.eintraege.find(schluessel); it != r.eintraege.end()) {
            ::close(fd);
            ++it->second.anzahl;
            m_stand = Stand::Gehalten;
            std::tie(m_geraet, m_knoten) = schluessel;
            return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int fehler = errno;
            ::close(fd);
            // Only EWOULDBLOCK means another holder; any other error means the file cannot be
            // locked.
            m_stand = fehler == EWOULDBLOCK ? Stand::Belegt : Stand::Unmoeglich;
            return;
        }
        struct stat jetzt {};
        // A path that no longer names the locked inode was unlinked by a releasing holder in
        // between.
        if (::stat(pfad.constData(), &jetzt) != 0 || !Gleich(offen, jetzt)) {
            ::close(fd);
            continue;
        }
        r.eintraege[schluessel] = Eintrag{fd, pfad, 1};
        m_stand = Stand::Gehalten;
        std::tie(m_geraet, m_knoten) = schluessel;
        return;
    }
}

// The source becomes Frei, so its destructor does not count the entry down.
Karteisperre::Karteisperre(Karteisperre&& andere) noexcept
    : m_stand(std::exchange(andere.m_stand, Stand::Frei)), m_geraet(andere.m_geraet),
      m_knoten(andere.m_knoten) {}

Karteisperre& Karteisperre::operator=(Karteisperre&& andere) noexcept {
    if (this != &andere) {
        Freigeben();
        m_stand = std::exchange(andere.m_stand, Stand::Frei);
        m_geraet = andere.m_geraet;
        m_knoten = andere.m_knoten;
    }
    return *this;
}

Karteisperre::~Karteisperre() {
    Freigeben();
}

void Karteisperre::Freigeben() {
    // Releasing twice, or a lock never held, only resets the state.
    if (m_stand != Stand::Gehalten) {
        m_stand = Stand::Frei;
        return;
    }
    m_stand = Stand::Frei;
    Register& r = Gehaltene();
    const std::lock_guard<std::mutex> schloss(r.m);
    const auto it = r.eintraege.find({m_geraet, m_knoten});
    if (it == r.eintraege.end() || --it->second.anzahl > 0) return;
    // Removed while still locked, so that nobody takes the old file for free.
    struct stat offen {
    }, jetzt{};
    // A newer lock file made by someone else at this path is left alone.
    if (::fstat(it->second.fd, &offen) == 0 && ::stat(it->second.pfad.constData(), &jetzt) == 0 &&
        Gleich(offen, jetzt))
        ::unlink(it->second.pfad.constData());
    ::close(it->second.fd);
    r.eintraege.erase(it);
}
