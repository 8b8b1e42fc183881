/*
 * Chooses the working folder: the folder the program was started in, or a folder in the home
 * directory when the executable sits in an installed bin folder beside its menu entry.
 * ProgrammordnerEinrichten applies that choice to the running process.
 */
#include "programmordner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

bool ProgrammInstalliert(const QString& programmverzeichnis) {
    const QDir bin(programmverzeichnis);
    // "/usr/local/bin" passes this check; a build folder with another name does not.
    if (bin.dirName() != QLatin1String("bin")) return false;
    return QFileInfo::exists(
        bin.filePath(QStringLiteral("../share/applications/merkwerk.desktop")));
}

QString ProgrammordnerBestimmen(const QString& programmverzeichnis, const QString& arbeitsordner,
                                const QString& heim) {
    // An empty home path also falls back to the start folder.
    if (!ProgrammInstalliert(programmverzeichnis) || heim.isEmpty()) return arbeitsordner;
    return QDir(heim).filePath(QStringLiteral("Merkwerk"));
}

QString ProgrammordnerEinrichten() {
    const QString ordner = ProgrammordnerBestimmen(QCoreApplication::applicationDirPath(),
                                                   QDir::currentPath(), QDir::homePath());
    // mkpath also succeeds for an existing folder; returning currentPath reports where the process
    // really is.
    if (QDir().mkpath(ordner)) QDir::setCurrent(ordner);
    return QDir::currentPath();
}
