/*
 * Binds a caller's values to the placeholders of a search condition, steps statements that carry
 * such a condition, and runs Datenbank::Auswahl. Auswahl turns the field names into columns,
 * builds one SELECT with the condition and key order, and binds the values. It then reads each
 * result row into one list that is reused from row to row and hands that list to the callback
 * until the rows run out or the callback returns false. Compile and evaluation errors of the
 * condition surface as 3075, other SQLite failures through SqlFehler.
 */
#include "datenbank_intern.h"

using namespace db;

// `eigene` counts the placeholders the surrounding SQL uses before the condition, and the values
// go from eigene+1 on. Example: Finden passes 2 for its rowid bounds ?1 and ?2, so the plain "?"
// in "[Begriff] LIKE ?" is numbered 3, the statement reports 3 parameters, and 3 - 2 = 1 value is
// expected.
void db::WerteBinden(sqlite3_stmt* s, int eigene, const QString& bedingung,
                     const QVariantList& werte) {
    const int erwartet = sqlite3_bind_parameter_count(s) - eigene;
    if (erwartet != werte.size())
        Werfen(DbFehler::UngueltigeBedingung, QStringLiteral("%1 (%2 Werte erwartet, %3 übergeben)")
                                                  .arg(bedingung)
                                                  .arg(erwartet)
                                                  .arg(werte.size()));
    for (int i = 0; i < werte.size(); ++i)
        BindenVariant(s, eigene + i + 1, werte[i]);
}

bool db::BedingungSchritt(Verbindung& v, sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Extended result codes keep the primary code in the low byte, so every variant of
    // SQLITE_ERROR counts as a faulty condition (3075) rather than a database failure.
    if ((rc & 0xFF) == SQLITE_ERROR)
        Werfen(DbFehler::UngueltigeBedingung, QString::fromUtf8(sqlite3_errmsg(v.db)));
    v.SqlFehler(rc);
}

void Datenbank::Auswahl(const QString& tabelle, const QStringList& felder, const QString& bedingung,
                        const QVariantList& werte,
                        const std::function<bool(const QVariantList& zeile)>& jeZeile) {
    Verbindung& v = *d->v;
    const auto info = v.Info(tabelle);
    std::vector<int> spalten;
    QByteArray sql = "SELECT ";
    for (const QString& name : felder) {
        const int f = info->Feld(name);
        if (f < 0) Werfen(DbFehler::ElementNichtGefunden, name);
        sql += (spalten.empty() ? "" : ", ") + info->feldSql[f];
        spalten.push_back(f);
    }
    // With no fields asked for, rowid keeps the SELECT valid; jeZeile then gets an empty list for
    // each matching row.
    if (spalten.empty()) sql += "rowid";
    sql += " FROM " + info->nameSql;
    // A blank condition adds no WHERE, so every row is returned. The parentheses keep the caller's
    // fragment together as one expression.
    if (!bedingung.trimmed().isEmpty()) sql += " WHERE (" + bedingung.toUtf8() + ")";
    sql += " ORDER BY rowid";

    Anweisung a = v.Sql(sql, DbFehler::UngueltigeBedingung);
    WerteBinden(a, 0, bedingung, werte);

    QVariantList zeile;
    // The list is sized once and overwritten for each row, so jeZeile must copy what it wants to
    // keep beyond the call.
    zeile.resize(qsizetype(spalten.size()));
    Speicherwert w;
    while (BedingungSchritt(v, a)) {
        for (size_t k = 0; k < spalten.size(); ++k) {
            Lesen(a, int(k), w);
            zeile[qsizetype(k)] = AlsVariant(info->felder[spalten[k]], w);
        }
        if (!jeZeile(zeile)) return;
    }
}
