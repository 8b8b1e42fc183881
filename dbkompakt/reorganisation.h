#pragma once

// One run of the compaction tool without any window: repair the card file in
// place, compact it into a new file beside it, check that file, and put it in
// the card file's place by one rename.
//
// The card file never goes missing: it is replaced only by a rename, and only
// by a compacted file that passed the integrity check. Before anything is
// written, the run takes the card file's lock (a card file open in the card
// program is refused), lets the engine settle a journal that a killed writer
// left, and keeps the original under a name of its own, the backup, which is
// a hard link where the file system allows it (no copying) and a copy
// elsewhere. The backup goes again at the end unless the repair had to
// rebuild a damaged file: then it is the only copy of whatever the repair
// could not read, and it stays. The run never removes or overwrites a file
// it did not make: the backup's name carries the date and time (and a
// counter when that name is taken), and the compacted file is a temporary
// file of the engine's own pattern, which a later run clears away when a
// killed run left it.

#include "plattform/fehler.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace Reorganisation {

// The steps of a run, in their order.
enum class Schritt {
    Name,         // the file name must have a "."
    Sperren,      // take the card file's lock
    Journal,      // settle a journal a killed writer left
    Sichern,      // keep the original as the backup
    Reparieren,   // repair in place
    Komprimieren, // compact into the temporary file
    Pruefen,      // integrity check of the temporary file
    Ersetzen,     // rename the temporary file to the card file's name
};

struct Ergebnis {
    bool erfolg = false;
    Schritt schritt = Schritt::Name; // the step that failed
    Fehler fehler;                   // what failed
    bool repariert = false;          // the repair rebuilt the file
    bool sicherungBehalten = false;
    QString sicherung; // where the backup lies when it was kept
};

// The backup of the original: the card file's own name with the date and
// time and ".bak"; from the second try of the same second on with a counter
// ("kartei.mdb.2024-03-05_14-07-09-2.bak").
QString Sicherungsname(const QString& kartei, const QDateTime& zeitpunkt, int versuch = 1);

// The run on the card file at this path (trimmed, not empty). A file name
// without "." is refused before anything is touched. `vorSchritt`, when set,
// is called before each step; an exception of type Fehler thrown there
// fails the run at that step (tests use it to fail each step in turn).
Ergebnis Ausfuehren(const QString& kartei, const std::function<void(Schritt)>& vorSchritt = {});

} // namespace Reorganisation
