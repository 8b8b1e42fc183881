#pragma once

// What a card file holds, read with plain SQLite and nothing of the
// programs: every row of every table, and what a scan can still read from a
// damaged file. A row is one line "table|rowid|value|value...", blobs in hex.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace karteiinhalt {

// A card file of `anzahl` fixture cards over three levels, whose middle
// third was deleted again (their tree entries stay), so that whole pages
// are free.
void KarteiMitLueckenAnlegen(const QString& pfad, int anzahl);

// What a writer killed in the middle of a transaction leaves: the card file
// at `ziel` with uncommitted pages of a deletion already written into it,
// and beside it the hot journal that holds the committed state.
// `vorlage` stays as it is.
void AbgebrochenesSchreiben(const QString& vorlage, const QString& ziel);

// Zeroes one leaf page of the card table: the file then fails the check
// and needs the repair.
void SeiteNullen(const QString& pfad);

// Every row of every table (the schema table too), sorted; empty when the
// file does not open.
QStringList Inhalt(const QString& pfad);

// The rows of table `tabelle` that a scan by rowid from the front and one
// from the back read before they run into damage.
QStringList Lesbar(const QString& pfad, const QString& tabelle);

// "ok" for a sound file, else SQLite's first finding or error.
QString Integritaet(const QString& pfad);

// The file's free pages (what compaction gives back); -1 when it does
// not open.
qint64 FreieSeiten(const QString& pfad);

// The pages of one kind ("leaf", "internal") of a table or index.
QList<qint64> Seiten(const QString& pfad, const QString& name, const char* art);

QByteArray Lesen(const QString& pfad);
void Schreiben(const QString& pfad, const QByteArray& inhalt);

// The names in a folder, sorted (hidden ones included).
QStringList Ordner(const QString& ordner);

} // namespace karteiinhalt
