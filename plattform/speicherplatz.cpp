#include "speicherplatz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/statvfs.h>

qint64 FreieBytes(const QString& pfad) {
    QString ordner = pfad.trimmed();
    if (ordner.isEmpty()) ordner = QDir::currentPath();
    QFileInfo info(ordner);
    if (info.isRelative()) info = QFileInfo(QDir::current(), ordner);
    QString p = info.absoluteFilePath();
    while (!QFileInfo::exists(p)) {
        const QString oben = QFileInfo(p).absolutePath();
        if (oben == p) break;
        p = oben;
    }
    // statvfs on the path itself: exports check the space before every
    // card, and looking up the mount point (as QStorageInfo does) reads the
    // whole mount table each time.
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(p).constData(), &s) != 0) return -1;
    return qint64(s.f_bavail) * qint64(s.f_frsize);
}
