// Table cursors and search cursors.

#include "plattform/datenbank_intern.h"

#include <algorithm>
#include <limits>

using namespace db;
using Lage = Datensatz::Intern::Lage;
using Bearbeitung = Datensatz::Intern::Bearbeitung;

namespace {

// Runs a query whose first column is a row key; the first key or nothing.
std::optional<qint64> ErsterSchluessel(Verbindung& v, const QByteArray& sql,
                                       std::initializer_list<const Speicherwert*> werte) {
    // Values are bound in the order given, from placeholder 1 on.
    Anweisung a = v.Sql(sql);
    int stelle = 1;
    for (const Speicherwert* w : werte)
        Binden(a, stelle++, *w);
    const int rc = sqlite3_step(a);
    if (rc == SQLITE_ROW) return sqlite3_column_int64(a, 0);
    if (rc != SQLITE_DONE) v.SqlFehler(rc);
    return std::nullopt;
}

} // namespace

Datensatz::Intern::Intern(std::shared_ptr<Verbindung> verbindung,
                          std::shared_ptr<const TabellenInfo> tabelle)
    : v(std::move(verbindung)), info(std::move(tabelle)) {
    // A table whose row query could not be built cannot be opened at all (3000).
    if (info->zeileSql.isEmpty())
        Werfen(DbFehler::Allgemein,
               QStringLiteral("Die Tabelle '%1' kann nicht geöffnet werden.").arg(info->name));
    const size_t n = info->felder.size();
    // zeile, geladen and puffer hold one slot per field, indexed by field position.
    zeile.resize(n);
    geladen.assign(n, 0);
    puffer.resize(n);
    // The row statement is kept for the cursor's whole life and handed back in the destructor.
    zeileLaden = v->Eigene(info->zeileSql);
}

Datensatz::Intern::~Intern() {
    v->Freigeben(zeileLaden);
    if (ganzeZeileLaden) v->Freigeben(ganzeZeileLaden);
}

bool Datensatz::Intern::Laden(qint64 schluesselWert) {
    // Once GanzeZeilenLesen has prepared it, the whole-row statement replaces the short one for
    // every later load.
    sqlite3_stmt* s = ganzeZeileLaden ? ganzeZeileLaden : zeileLaden;
    sqlite3_bind_int64(s, 1, schluesselWert);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW && ganzeZeileLaden) {
        for (size_t f = 0; f < zeile.size(); ++f)
            Lesen(s, int(f) + 1, zeile[f]);
        std::fill(geladen.begin(), geladen.end(), 1);
    } else if (rc == SQLITE_ROW) {
        // Only the fields of the short row query are marked loaded; the rest (the memos) are
        // fetched one at a time by Feld when read.
        std::fill(geladen.begin(), geladen.end(), 0);
        for (size_t k = 0; k < info->zeileFelder.size(); ++k) {
            const int f = info->zeileFelder[k];
            Lesen(s, int(k) + 1, zeile[f]);
            geladen[f] = 1;
        }
    }
    // The reset comes before any error is raised, so no statement is left running on the file.
    sqlite3_reset(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) v->SqlFehler(rc);
    // SQLITE_DONE means the row is gone; the cursor state is left as it was, and the caller
    // decides what that means.
    if (rc == SQLITE_DONE) return false;
    rowid = schluesselWert;
    // The connection's write counter at load time; Feld reloads the row once any write through
    // this connection has raised it.
    zeileStand = v->stand;
    geloescht = false;
    return true;
}

// Sets the position without reading the row; `ordnung` is the index value that Weiter continues
// from.
void Datensatz::Intern::Positionieren(qint64 schluesselWert, const Speicherwert& ordnung) {
    lage = Lage::Zeile;
    rowid = schluesselWert;
    schluessel = ordnung;
}

void Datensatz::Intern::KeineZeile(Lage neu) {
    lage = neu;
    geloescht = false;
}

void Datensatz::Intern::PositionPruefen(int position) const {
    if (position < 0 || position >= int(info->felder.size()))
        Werfen(DbFehler::ElementNichtGefunden, QString::number(position));
}

// The order of checks matters. A pending value wins, and after AddNew an unset field reads as
// null. Only then is a current, undeleted row required. The row is reloaded if any write happened
// since it was read, and a missing column is fetched on its own.
const Speicherwert& Datensatz::Intern::Feld(int position) {
    static const Speicherwert leer;
    PositionPruefen(position);
    PruefenOffen();
    if (bearbeitung != Bearbeitung::Keine && puffer[position]) return *puffer[position];
    if (bearbeitung == Bearbeitung::Neu) return leer;
    if (lage != Lage::Zeile) Werfen(DbFehler::KeinAktuellerDatensatz);
    if (geloescht) Werfen(DbFehler::DatensatzGeloescht);
    // Example: another cursor on this connection updates a row and raises v->stand, so this cursor
    // reloads its row on the next read, or finds it deleted (3167).
    if (zeileStand != v->stand && !Laden(rowid)) {
        geloescht = true;
        Werfen(DbFehler::DatensatzGeloescht);
    }
    if (!geladen[position]) {
        // Memos are read when asked for: most reads of a card want a few
        // short fields.
        Anweisung a = v->Sql("SELECT " + info->feldSql[position] + " FROM " + info->nameSql +
                             " WHERE rowid = ?1");
        sqlite3_bind_int64(a, 1, rowid);
        const int rc = sqlite3_step(a);
        if (rc == SQLITE_DONE) {
            geloescht = true;
            Werfen(DbFehler::DatensatzGeloescht);
        }
        if (rc != SQLITE_ROW) v->SqlFehler(rc);
        Lesen(a, 0, zeile[position]);
        geladen[position] = 1;
    }
    return zeile[position];
}

// ---- Datensatz

Datensatz::Datensatz(std::unique_ptr<Intern> intern) : d(std::move(intern)) {}
Datensatz::~Datensatz() = default;

int Datensatz::FeldAnzahl() const {
    return int(d->info->felder.size());
}

const FeldDefinition& Datensatz::FeldInfo(int position) const {
    d->PositionPruefen(position);
    return d->info->felder[position];
}

int Datensatz::FeldPosition(const QString& name) const {
    const int f = d->info->Feld(name);
    if (f < 0) Werfen(DbFehler::ElementNichtGefunden, name);
    return f;
}

QVariant Datensatz::Wert(int position) const {
    const Speicherwert& wert = d->Feld(position);
    return AlsVariant(d->info->felder[position], wert);
}

QByteArray Datensatz::Bytes(int position) const {
    return AlsBytes(d->Feld(position));
}

void Datensatz::GanzeZeilenLesen() {
    d->PruefenOffen();
    // Prepared only once; the row already loaded is not re-read, and the statement takes effect
    // from the next move on.
    if (!d->ganzeZeileLaden) d->ganzeZeileLaden = d->v->Eigene(d->info->ganzeZeileSql);
}

// ---- Tabelle

namespace {

void BearbeitungAbbrechen(Datensatz::Intern& d) {
    d.bearbeitung = Bearbeitung::Keine;
    std::fill(d.puffer.begin(), d.puffer.end(), std::nullopt);
}

// Moves to the row with this key, or reports it gone.
bool Hin(Datensatz::Intern& d, std::optional<qint64> schluessel) {
    // Returns false when there is no key or the row no longer loads; the position is then left
    // unchanged for the caller to settle.
    d.leer = false;
    if (!schluessel || !d.Laden(*schluessel)) return false;
    d.Positionieren(*schluessel, {});
    // indexFeld -1 means key order, so only an index on another field needs its value remembered
    // for Weiter.
    if (d.indexFeld >= 0) d.schluessel = d.Feld(d.indexFeld);
    return true;
}

QByteArray Von(const Datensatz::Intern& d) {
    return " FROM " + d.info->nameSql;
}

QByteArray Spalte(const Datensatz::Intern& d) {
    return d.info->feldSql[d.indexFeld];
}

// Moves to the first or, with hinten, the last row in the order of the current index.
void AnsEnde(Datensatz::Intern& d, bool hinten) {
    d.PruefenOffen();
    BearbeitungAbbrechen(d);
    const QByteArray richtung = hinten ? " DESC" : "";
    // Example: under an index on field X, forwards orders "X, rowid" and backwards "X DESC, rowid
    // DESC". SQLite sorts nulls first in ascending order, so nulls come first forwards and last
    // backwards, matching Weiter.
    const QByteArray ordnung =
        d.indexFeld < 0 ? "rowid" + richtung : Spalte(d) + richtung + ", rowid" + richtung;
    if (!Hin(d, ErsterSchluessel(
                    *d.v, "SELECT rowid" + Von(d) + " ORDER BY " + ordnung + " LIMIT 1", {}))) {
        // An empty table sets leer, which makes both Eof and Bof report true.
        d.KeineZeile(Lage::Eof);
        d.leer = true;
    }
}

// One row on in the order of the current index (rows with equal values by
// key, nulls before all values), or back.
void Weiter(Datensatz::Intern& d, bool vorwaerts) {
    d.PruefenOffen();
    const Lage anfang = vorwaerts ? Lage::Bof : Lage::Eof;
    const Lage ende = vorwaerts ? Lage::Eof : Lage::Bof;
    // Moving past the end, or any move on an empty table, throws 3021.
    if (d.lage == ende || d.leer) Werfen(DbFehler::KeinAktuellerDatensatz);
    // From Bof a forward move (or from Eof a backward one) reaches the first (or last) row in
    // index order.
    if (d.lage == anfang) return AnsEnde(d, !vorwaerts);
    BearbeitungAbbrechen(d);
    // Weiter works from the stored rowid and index value, not from a reloaded row, so it still
    // finds the neighbours of a row deleted meanwhile.
    const Speicherwert r = Speicherwert::Ganz(d.rowid);
    Verbindung& v = *d.v;
    const QByteArray von = "SELECT rowid" + Von(d) + " WHERE ";
    const QByteArray nach = vorwaerts ? " > " : " < ";
    const QByteArray richtung = vorwaerts ? "" : " DESC";
    const QByteArray nachSchluessel = " ORDER BY rowid" + richtung + " LIMIT 1";
    std::optional<qint64> n;
    if (d.indexFeld < 0) {
        n = ErsterSchluessel(v, von + "rowid" + nach + "?1" + nachSchluessel, {&r});
    } else if (d.schluessel.art == SQLITE_NULL) {
        // Rows with a null under the index, then (forwards) the values.
        n = ErsterSchluessel(
            v, von + Spalte(d) + " IS NULL AND rowid" + nach + "?1" + nachSchluessel, {&r});
        // After the last null, forwards goes on to the smallest value, taking its smallest key.
        if (!n && vorwaerts)
            n = ErsterSchluessel(
                v, von + Spalte(d) + " IS NOT NULL ORDER BY " + Spalte(d) + ", rowid LIMIT 1", {});
    } else {
        // Rows with the same value, then the next value, then (backwards)
        // the nulls.
        n = ErsterSchluessel(v, von + Spalte(d) + " = ?1 AND rowid" + nach + "?2" + nachSchluessel,
                             {&d.schluessel, &r});
        // No more rows with the same value: take the next greater (or smaller) value. Forwards
        // that value's smallest key is taken, backwards its largest.
        if (!n)
            n = ErsterSchluessel(v,
                                 von + Spalte(d) + nach + "?1 ORDER BY " + Spalte(d) + richtung +
                                     ", rowid" + richtung + " LIMIT 1",
                                 {&d.schluessel});
        // Backwards, below the smallest value come the nulls, of which the one with the largest
        // key is taken.
        if (!n && !vorwaerts)
            n = ErsterSchluessel(v, von + Spalte(d) + " IS NULL" + nachSchluessel, {});
    }
    // Nothing found leaves the cursor at the end it was moving towards: Eof forwards, Bof
    // backwards.
    if (!Hin(d, n)) d.KeineZeile(ende);
}

} // namespace

Tabelle::~Tabelle() = default;

void Tabelle::IndexSetzen(const QString& indexname) {
    d->PruefenOffen();
    // Indexes added since the cursor was opened count too.
    const auto info = d->v->Info(d->info->name);
    for (size_t i = 0; i < info->indizes.size(); ++i) {
        if (info->indizes[i].name.compare(indexname, Qt::CaseInsensitive) != 0) continue;
        const int feld = info->Feld(info->indizes[i].feld);
        // An index whose field is not found in the table is treated as unknown (3015).
        if (feld < 0) Werfen(DbFehler::KeinIndex, indexname);
        BearbeitungAbbrechen(*d);
        d->info = info;
        d->index = int(i);
        // An index on the key field gives key order anyway, so it is run as "no index" and moves
        // use rowid alone.
        d->indexFeld = feld == info->schluesselFeld ? -1 : feld;
        MoveFirst();
        return;
    }
    Werfen(DbFehler::KeinIndex, indexname);
}

QString Tabelle::IndexName() const {
    return d->index >= 0 ? d->info->indizes[d->index].name : QString();
}

void Tabelle::Seek(const QVariant& schluessel) {
    d->PruefenOffen();
    BearbeitungAbbrechen(*d);
    // Seek needs a current index and throws 3000 without one.
    if (d->index < 0)
        Werfen(DbFehler::Allgemein, QStringLiteral("Seek ist ohne aktuellen Index nicht möglich."));
    const int feld = d->indexFeld >= 0 ? d->indexFeld : d->info->schluesselFeld;
    const Speicherwert k = Umwandeln(d->info->felder[feld], schluessel, true);
    std::optional<qint64> gefunden;
    if (d->indexFeld < 0) {
        // On the key field the converted value is the rowid itself; a value that did not convert
        // to an integer finds nothing. Hin then checks that the row exists.
        if (k.art == SQLITE_INTEGER) gefunden = k.ganz;
    } else if (k.art == SQLITE_NULL) {
        gefunden = ErsterSchluessel(*d->v,
                                    "SELECT rowid" + Von(*d) + " WHERE " + Spalte(*d) +
                                        " IS NULL ORDER BY rowid LIMIT 1",
                                    {});
    } else {
        // The smallest key among equal values is the first such row in index order.
        gefunden = ErsterSchluessel(*d->v,
                                    "SELECT rowid" + Von(*d) + " WHERE " + Spalte(*d) +
                                        " = ?1 ORDER BY rowid LIMIT 1",
                                    {&k});
    }
    d->noMatch = !Hin(*d, gefunden);
    if (d->noMatch) d->KeineZeile(Lage::Eof);
}

bool Tabelle::NoMatch() const {
    return d->noMatch;
}

void Tabelle::MoveFirst() {
    AnsEnde(*d, false);
}

void Tabelle::MoveLast() {
    AnsEnde(*d, true);
}

void Tabelle::MoveNext() {
    Weiter(*d, true);
}

void Tabelle::MovePrevious() {
    Weiter(*d, false);
}

bool Tabelle::Eof() const {
    d->PruefenOffen();
    return d->lage == Lage::Eof || d->leer;
}

bool Tabelle::Bof() const {
    d->PruefenOffen();
    return d->lage == Lage::Bof || d->leer;
}

long Tabelle::RecordCount() const {
    // The count is taken from the table on each call, so it includes writes made since the cursor
    // was opened.
    Anweisung a = d->v->Sql("SELECT count(*)" + Von(*d));
    const int rc = sqlite3_step(a);
    if (rc != SQLITE_ROW) d->v->SqlFehler(rc);
    return long(sqlite3_column_int64(a, 0));
}

void Tabelle::AddNew() {
    d->PruefenOffen();
    BearbeitungAbbrechen(*d);
    d->bearbeitung = Bearbeitung::Neu;
}

void Tabelle::Edit() {
    d->PruefenOffen();
    BearbeitungAbbrechen(*d);
    // Reading a field throws 3021 without a current row and 3167 for a deleted one, before the
    // edit starts.
    d->Feld(0); // the row must be there
    d->bearbeitung = Bearbeitung::Aendern;
}

void Tabelle::SetzeWert(int position, const QVariant& wert) {
    d->PositionPruefen(position);
    d->PruefenOffen();
    if (d->bearbeitung == Bearbeitung::Keine) Werfen(DbFehler::UpdateOhneAddNew);
    const FeldDefinition& f = d->info->felder[position];
    // Auto-increment fields cannot be set (3164).
    if (f.autoWert) Werfen(DbFehler::FeldNichtAktualisierbar, f.name);
    // Umwandeln runs before the assignment, so a value that fails its check leaves the field's
    // pending value as it was.
    d->puffer[position] = Umwandeln(f, wert);
}

void Tabelle::SetzeBytes(int position, const QByteArray& bytes) {
    // Latin-1 maps each byte to one character U+0000..U+00FF, which Bytes turns back into the same
    // byte; a null array sets null.
    SetzeWert(position, bytes.isNull() ? QVariant() : QVariant(QString::fromLatin1(bytes)));
}

void Tabelle::Update() {
    d->PruefenOffen();
    if (d->bearbeitung == Bearbeitung::Keine) Werfen(DbFehler::UpdateOhneAddNew);
    Verbindung& v = *d->v;
    std::vector<int> felder;
    // Only the fields set since AddNew or Edit are written.
    for (size_t i = 0; i < d->puffer.size(); ++i)
        if (d->puffer[i]) felder.push_back(int(i));

    if (d->bearbeitung == Bearbeitung::Neu) {
        QByteArray sql = "INSERT INTO " + d->info->nameSql;
        // Example: fields 0 and 2 set give "INSERT INTO t (a, c) VALUES (?1, ?2)"; with none set,
        // the column defaults are used.
        if (felder.empty()) {
            sql += " DEFAULT VALUES";
        } else {
            QByteArray spalten, werte;
            for (size_t k = 0; k < felder.size(); ++k) {
                spalten += (k ? ", " : "") + d->info->feldSql[felder[k]];
                werte += (k ? ", ?" : "?") + QByteArray::number(k + 1);
            }
            sql += " (" + spalten + ") VALUES (" + werte + ')';
        }
        Anweisung a = v.Sql(sql);
        for (size_t k = 0; k < felder.size(); ++k)
            Binden(a, int(k) + 1, *d->puffer[felder[k]]);
        v.Schritte(a);
        d->neuerSchluessel = sqlite3_last_insert_rowid(v.db);
        // Raising the counter makes every cursor on this connection reload its row before the next
        // read.
        ++v.stand;
        // The cursor keeps its position after AddNew; the new row is reached through
        // LetzterNeuerSchluessel or a move.
        BearbeitungAbbrechen(*d);
        return;
    }

    if (!felder.empty()) {
        QByteArray sql = "UPDATE " + d->info->nameSql + " SET ";
        for (size_t k = 0; k < felder.size(); ++k)
            sql +=
                (k ? ", " : "") + d->info->feldSql[felder[k]] + " = ?" + QByteArray::number(k + 1);
        sql += " WHERE rowid = ?" + QByteArray::number(felder.size() + 1);
        Anweisung a = v.Sql(sql);
        for (size_t k = 0; k < felder.size(); ++k)
            Binden(a, int(k) + 1, *d->puffer[felder[k]]);
        sqlite3_bind_int64(a, int(felder.size()) + 1, d->rowid);
        v.Schritte(a);
        // No row changed means the row was deleted after it became current; the edit is dropped
        // and 3167 thrown.
        if (sqlite3_changes(v.db) == 0) {
            BearbeitungAbbrechen(*d);
            d->geloescht = true;
            Werfen(DbFehler::DatensatzGeloescht);
        }
        ++v.stand;
        // A new value of the key field is the row's new key.
        const int k = d->info->schluesselFeld;
        // Setting the key field to an integer moves the row to that key, so the cursor follows it.
        if (k >= 0 && d->puffer[k] && d->puffer[k]->art == SQLITE_INTEGER)
            d->rowid = d->puffer[k]->ganz;
    }
    BearbeitungAbbrechen(*d);
    // The row stays current, now in the place its new values give it.
    if (!Hin(*d, d->rowid)) d->geloescht = true;
}

void Tabelle::CancelUpdate() {
    BearbeitungAbbrechen(*d);
}

void Tabelle::Delete() {
    d->PruefenOffen();
    BearbeitungAbbrechen(*d);
    // Throws 3021 or 3167 before deleting when there is no current row or it is gone.
    d->Feld(0); // the row must be there
    Verbindung& v = *d->v;
    Anweisung a = v.Sql("DELETE" + Von(*d) + " WHERE rowid = ?1");
    sqlite3_bind_int64(a, 1, d->rowid);
    v.Schritte(a);
    // The counter is raised and the row marked deleted even when nothing went. rowid and index
    // value stay, so MoveNext and MovePrevious go on from the gap.
    const bool weg = sqlite3_changes(v.db) > 0;
    ++v.stand;
    d->geloescht = true;
    if (!weg) Werfen(DbFehler::DatensatzGeloescht);
}

qint64 Tabelle::LetzterNeuerSchluessel() const {
    return d->neuerSchluessel;
}

// ---- Schnappschuss

namespace {

// Moves to the first row of the snapshot from `ab` on (in the direction
// given) that still exists.
void SchnappschussHin(Datensatz::Intern& d, qint64 ab, bool vorwaerts) {
    const auto& liste = d.schluesselListe;
    if (vorwaerts) {
        // lower_bound includes `ab` itself; keys whose rows no longer load are passed over.
        for (auto it = std::lower_bound(liste.begin(), liste.end(), ab); it != liste.end(); ++it)
            if (Hin(d, *it)) return;
    } else {
        // upper_bound and then decrementing includes `ab` when walking backwards.
        for (auto it = std::upper_bound(liste.begin(), liste.end(), ab); it != liste.begin();)
            if (Hin(d, *--it)) return;
    }
    // No surviving row in that direction leaves the cursor without a current row, which makes Eof
    // true.
    d.KeineZeile(Lage::Eof);
}

void Finden(Datensatz::Intern& d, const QString& bedingung, const QVariantList& werte,
            bool vorwaerts, bool vomRand) {
    d.PruefenOffen();
    const auto& liste = d.schluesselListe;
    // NoMatch is set first, so every early return reports no match and leaves the position
    // untouched.
    d.noMatch = true;
    if (liste.empty()) return;
    // Without a current row, FindNext and FindPrevious search from the edge like FindFirst and
    // FindLast.
    if (d.lage != Lage::Zeile) vomRand = true;
    // `ab` is an exclusive bound. Example: keys {3, 5, 9}: FindFirst searches rowid > 2 AND rowid
    // <= 9, and FindNext from row 5 searches rowid > 5.
    qint64 ab = vorwaerts ? (vomRand ? liste.front() - 1 : d.rowid)
                          : (vomRand ? liste.back() + 1 : d.rowid);
    const QByteArray sql =
        "SELECT rowid" + Von(d) +
        (vorwaerts ? " WHERE rowid > ?1 AND rowid <= ?2 AND ("
                   : " WHERE rowid < ?1 AND rowid >= ?2 AND (") +
        bedingung.toUtf8() +
        (vorwaerts ? ") ORDER BY rowid LIMIT 1" : ") ORDER BY rowid DESC LIMIT 1");
    Verbindung& v = *d.v;
    Anweisung a = v.Sql(sql, DbFehler::UngueltigeBedingung);
    // Placeholders ?1 and ?2 are the bounds, so the condition's values start at 3.
    WerteBinden(a, 2, bedingung, werte);
    // The far bound is the snapshot's last (or first) key, which keeps out rows added later with
    // larger keys.
    sqlite3_bind_int64(a, 2, vorwaerts ? liste.back() : liste.front());
    for (;;) {
        // Rebound each round because the statement was reset after the previous hit.
        sqlite3_bind_int64(a, 1, ab);
        if (!BedingungSchritt(v, a)) return;
        const qint64 r = sqlite3_column_int64(a, 0);
        sqlite3_reset(a);
        // Rows added since the snapshot was taken are not part of it.
        if (std::binary_search(liste.begin(), liste.end(), r) && Hin(d, r)) {
            d.noMatch = false;
            return;
        }
        ab = r;
    }
}

} // namespace

Schnappschuss::~Schnappschuss() = default;

void Schnappschuss::MoveFirst() {
    d->PruefenOffen();
    SchnappschussHin(*d, std::numeric_limits<qint64>::min(), true);
}

void Schnappschuss::MoveLast() {
    d->PruefenOffen();
    SchnappschussHin(*d, std::numeric_limits<qint64>::max(), false);
}

bool Schnappschuss::Eof() const {
    d->PruefenOffen();
    return d->lage != Lage::Zeile;
}

void Schnappschuss::FindFirst(const QString& bedingung, const QVariantList& werte) {
    Finden(*d, bedingung, werte, true, true);
}

void Schnappschuss::FindLast(const QString& bedingung, const QVariantList& werte) {
    Finden(*d, bedingung, werte, false, true);
}

void Schnappschuss::FindNext(const QString& bedingung, const QVariantList& werte) {
    Finden(*d, bedingung, werte, true, false);
}

void Schnappschuss::FindPrevious(const QString& bedingung, const QVariantList& werte) {
    Finden(*d, bedingung, werte, false, false);
}

bool Schnappschuss::NoMatch() const {
    return d->noMatch;
}

// ---- Opening

std::unique_ptr<Tabelle> Datenbank::TabelleOeffnen(const QString& name) {
    // The definition comes from the connection at opening time; IndexSetzen fetches it again
    // later.
    auto intern = std::make_unique<Datensatz::Intern>(d->v, d->v->Info(name));
    std::unique_ptr<Tabelle> t(new Tabelle(std::move(intern)));
    // A new cursor stands on the first row, or at Eof and Bof when the table is empty.
    t->MoveFirst();
    return t;
}

std::unique_ptr<Schnappschuss> Datenbank::SchnappschussOeffnen(const QString& name) {
    auto intern = std::make_unique<Datensatz::Intern>(d->v, d->v->Info(name));
    {
        // Without an order SQLite reads the keys from its smallest index
        // instead of every page of the table; sorting them here is cheap.
        Anweisung a = d->v->Sql("SELECT rowid" + Von(*intern));
        int rc;
        // The keys are taken once, at opening; later inserts are never added to the list.
        while ((rc = sqlite3_step(a)) == SQLITE_ROW)
            intern->schluesselListe.push_back(sqlite3_column_int64(a, 0));
        if (rc != SQLITE_DONE) d->v->SqlFehler(rc);
        // Sorted, so that SchnappschussHin and Finden can search the list with lower_bound,
        // upper_bound and binary_search.
        std::sort(intern->schluesselListe.begin(), intern->schluesselListe.end());
    }
    std::unique_ptr<Schnappschuss> s(new Schnappschuss(std::move(intern)));
    s->MoveFirst();
    return s;
}
