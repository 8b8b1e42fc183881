#include "speicherplatz.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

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
    QStorageInfo speicher(p);
    if (!speicher.isValid()) return -1;
    return speicher.bytesAvailable();
}
