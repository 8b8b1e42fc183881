// What the cursors know of a table: its fields, key and indexes, read once
// from the schema and the bookkeeping tables and then cached.

#include "plattform/datenbank_intern.h"

namespace db {

QString SpaltenText(sqlite3_stmt* s, int spalte) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, spalte)));
}

int TabellenInfo::Feld(const QString& name) const {
    for (size_t i = 0; i < felder.size(); ++i)
        if (felder[i].name == name) return int(i);
    for (size_t i = 0; i < felder.size(); ++i)
        if (felder[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

namespace {

// The table's name as the schema spells it; 3011 for unknown, SQLite's own
// and bookkeeping tables.
QString Tabellenname(Verbindung& v, const QString& tabelle) {
    Anweisung a = v.Sql("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 "
                        "COLLATE NOCASE");
    BindenVariant(a, 1, tabelle);
    const int rc = sqlite3_step(a);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) v.SqlFehler(rc);
    if (rc == SQLITE_DONE) Werfen(DbFehler::ObjektNichtGefunden, tabelle);
    const QString name = SpaltenText(a, 0);
    if (name.startsWith(u"sqlite_", Qt::CaseInsensitive) || IstVerwaltungstabelle(name))
        Werfen(DbFehler::ObjektNichtGefunden, tabelle);
    return name;
}

// The fields in column order; gives the positions of the key's columns.
std::vector<int> FelderLesen(Verbindung& v, TabellenInfo& info) {
    std::vector<int> schluesselTeile;
    Anweisung a = v.Sql("SELECT name, type, pk FROM pragma_table_info(?1) ORDER BY cid");
    BindenVariant(a, 1, info.name);
    int rc;
    while ((rc = sqlite3_step(a)) == SQLITE_ROW) {
        FeldDefinition f;
        f.name = SpaltenText(a, 0);
        AusDeklaration(SpaltenText(a, 1), f);
        f.position = int(info.felder.size());
        if (sqlite3_column_int(a, 2) > 0) schluesselTeile.push_back(f.position);
        info.feldSql.push_back(Bezeichner(f.name));
        info.felder.push_back(f);
    }
    if (rc != SQLITE_DONE) v.SqlFehler(rc);
    return schluesselTeile;
}

// A single INTEGER key column is the rowid itself.
void SchluesselBestimmen(Verbindung& v, TabellenInfo& info, const std::vector<int>& teile) {
    if (teile.size() != 1) return;
    const int k = teile.front();
    const char* typ = nullptr;
    int autoinc = 0;
    if (sqlite3_table_column_metadata(v.db, "main", info.name.toUtf8().constData(),
                                      info.felder[k].name.toUtf8().constData(), &typ, nullptr,
                                      nullptr, nullptr, &autoinc) == SQLITE_OK &&
        typ && qstricmp(typ, "INTEGER") == 0) {
        info.schluesselFeld = k;
        info.felder[k].autoWert = autoinc != 0;
    }
}

// What the bookkeeping tables say of a table defined through this engine.
void EigeneAngabenLesen(Verbindung& v, TabellenInfo& info) {
    if (v.TabelleVorhanden(QLatin1String(FelderTabelle))) {
        Anweisung a = v.Sql("SELECT feld, leer_erlaubt FROM mw_felder WHERE tabelle = ?1");
        BindenVariant(a, 1, info.name);
        while (sqlite3_step(a) == SQLITE_ROW) {
            info.eigene = true;
            const int f = info.Feld(SpaltenText(a, 0));
            if (f >= 0) info.felder[f].leerErlaubt = sqlite3_column_int(a, 1) != 0;
        }
    }
    if (v.TabelleVorhanden(QLatin1String(IndizesTabelle))) {
        Anweisung a = v.Sql("SELECT name, feld, eindeutig, primaer, sqlname FROM mw_indizes "
                            "WHERE tabelle = ?1 ORDER BY position");
        BindenVariant(a, 1, info.name);
        while (sqlite3_step(a) == SQLITE_ROW) {
            info.indizes.push_back({SpaltenText(a, 0), SpaltenText(a, 1),
                                    sqlite3_column_int(a, 2) != 0, sqlite3_column_int(a, 3) != 0});
            info.indexSql.push_back(SpaltenText(a, 4).toUtf8());
        }
    }
}

// A table made by other means: its key and its one-field indexes.
void FremdeIndizesLesen(Verbindung& v, TabellenInfo& info) {
    if (info.schluesselFeld >= 0) {
        info.indizes.push_back(
            {QStringLiteral("PrimaryKey"), info.felder[info.schluesselFeld].name, true, true});
        info.indexSql.push_back({});
    }
    Anweisung a = v.Sql("SELECT l.name, l.\"unique\", l.origin = 'pk', "
                        "(SELECT count(*) FROM pragma_index_info(l.name)), "
                        "(SELECT i.name FROM pragma_index_info(l.name) i) "
                        "FROM pragma_index_list(?1) l");
    BindenVariant(a, 1, info.name);
    while (sqlite3_step(a) == SQLITE_ROW) {
        if (sqlite3_column_int(a, 3) != 1 || sqlite3_column_type(a, 4) != SQLITE_TEXT) continue;
        info.indizes.push_back({SpaltenText(a, 0), SpaltenText(a, 4), sqlite3_column_int(a, 1) != 0,
                                sqlite3_column_int(a, 2) != 0});
        info.indexSql.push_back(SpaltenText(a, 0).toUtf8());
    }
}

// The queries that read a row by its key: every field except the memos,
// which are read when asked for; and every field.
void ZeilenabfrageBauen(TabellenInfo& info) {
    info.zeileSql = "SELECT rowid";
    info.ganzeZeileSql = "SELECT rowid";
    for (const FeldDefinition& f : info.felder) {
        info.ganzeZeileSql += ", " + info.feldSql[f.position];
        if (f.typ == FeldTyp::Memo) continue;
        info.zeileSql += ", " + info.feldSql[f.position];
        info.zeileFelder.push_back(f.position);
    }
    const QByteArray wo = " FROM " + info.nameSql + " WHERE rowid = ?1";
    info.zeileSql += wo;
    info.ganzeZeileSql += wo;
}

} // namespace

std::shared_ptr<const TabellenInfo> Verbindung::Info(const QString& tabelle) {
    PruefenOffen();
    const QString schluessel = tabelle.toLower();
    if (auto gefunden = m_infos.value(schluessel)) return gefunden;

    auto info = std::make_shared<TabellenInfo>();
    info->name = Tabellenname(*this, tabelle);
    info->nameSql = Bezeichner(info->name);
    const std::vector<int> schluesselTeile = FelderLesen(*this, *info);
    if (info->felder.empty()) Werfen(DbFehler::ObjektNichtGefunden, tabelle);

    // Tables without a rowid cannot be walked by key; they stay unopenable.
    int rc;
    Einmal("SELECT rowid FROM " + info->nameSql + " LIMIT 0", rc);
    const bool mitRowid = rc == SQLITE_OK;
    if (mitRowid) SchluesselBestimmen(*this, *info, schluesselTeile);

    EigeneAngabenLesen(*this, *info);
    if (info->indizes.empty() && !info->eigene) FremdeIndizesLesen(*this, *info);
    if (mitRowid) ZeilenabfrageBauen(*info);
    m_infos.insert(schluessel, info);
    return info;
}

} // namespace db
