#pragma once

#include <QString>

// Where a window program works. Run from its build folder or through
// start.sh it works in the folder it was started in; installed under a
// prefix (bin/ beside share/applications/ with the program's menu entry) it
// works in "Merkwerk" in the user's home, where card file, settings and
// report files of both window programs lie.

// True when the program folder `programmverzeichnis` belongs to an
// installation.
bool ProgrammInstalliert(const QString& programmverzeichnis);

// The folder to work in, without a trailing "/".
QString ProgrammordnerBestimmen(const QString& programmverzeichnis, const QString& arbeitsordner,
                                const QString& heim);

// Makes the program folder of the running program the working folder,
// created when missing, and returns it. A folder that cannot be created
// leaves the working folder as it is.
QString ProgrammordnerEinrichten();
