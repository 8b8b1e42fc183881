#pragma once

// Fixtures of the engine tests: a card file laid out as the card program
// lays it out, and a check that a call throws a given engine error.

#include "plattform/datenbank.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

namespace hilfe {

inline TabellenDefinition KartenTabelle() {
    using T = FeldTyp;
    TabellenDefinition t{QStringLiteral("Merkwerk"), {}};
    const auto feld = [&](const char* name, FeldTyp typ, int groesse, bool autoWert = false) {
        t.felder.push_back({QString::fromLatin1(name), typ, groesse, autoWert, true, 0});
    };
    feld("Begriff", T::Text, 125);
    feld("Definition", T::Memo, 0);
    feld("Quelle", T::Text, 50);
    feld("Siehe", T::Text, 50);
    feld("Grafik", T::Text, 50);
    feld("DatumErfasst", T::Datum, 8);
    feld("Teststufe", T::Integer16, 2);
    feld("TestAnzahl", T::Integer16, 2);
    feld("TestRichtige", T::Integer16, 2);
    feld("TestFalsche", T::Integer16, 2);
    feld("TestQuote", T::Single, 4);
    feld("TestAktiv", T::JaNein, 1);
    feld("TestDatum", T::Datum, 8);
    feld("Markiert", T::JaNein, 1);
    feld("Laufnummer", T::Integer32, 4, true);
    feld("BegriffRTF", T::Memo, 0);
    feld("DefinitionRTF", T::Memo, 0);
    return t;
}

inline const QStringList& KartenIndizes() {
    static const QStringList namen{"Laufnummer",   "Begriff",     "Quelle",    "DatumErfasst",
                                   "Markiert",     "Grafik",      "Teststufe", "TestAnzahl",
                                   "TestRichtige", "TestFalsche", "TestQuote", "TestAktiv",
                                   "TestDatum"};
    return namen;
}

// A card file with both tables and their indexes, open.
inline std::unique_ptr<Datenbank> KarteiErstellen(const QString& pfad) {
    auto db = Datenbank::Erstellen(pfad, QStringLiteral(";LANGID=0x0809;CP=1252;COUNTRY=0"));
    // One transaction: each definition on its own would wait for the disk.
    db->TransaktionBeginnen();
    db->TabelleAnfuegen(KartenTabelle());
    for (const QString& n : KartenIndizes())
        db->IndexAnfuegen(QStringLiteral("Merkwerk"),
                          {n, n, n == u"Laufnummer", n == u"Laufnummer"});
    db->TabelleAnfuegen({QStringLiteral("Baum"),
                         {{QStringLiteral("Name"), FeldTyp::Text, 50, false, true, 0},
                          {QStringLiteral("Inhalt"), FeldTyp::Memo, 0, false, true, 0},
                          {QStringLiteral("Laufnummer"), FeldTyp::Integer32, 0, true, true, 0}}});
    db->IndexAnfuegen(QStringLiteral("Baum"), {"Name", "Name", false, false});
    db->IndexAnfuegen(QStringLiteral("Baum"), {"Laufnummer", "Laufnummer", true, true});
    db->TransaktionBestaetigen();
    return db;
}

// Adds cards "Karte 1" ... "Karte n" (keys 1 to n in a new file).
inline void KartenAnfuegen(Datenbank& db, int anzahl, const QString& praefix = "Karte ") {
    auto t = db.TabelleOeffnen(QStringLiteral("Merkwerk"));
    db.TransaktionBeginnen();
    for (int i = 1; i <= anzahl; ++i) {
        t->AddNew();
        t->SetzeWert(QStringLiteral("Begriff"), praefix + QString::number(i));
        t->SetzeWert(QStringLiteral("Definition"), QStringLiteral("Definition %1").arg(i));
        t->SetzeWert(QStringLiteral("Teststufe"), i % 5);
        t->Update();
    }
    db.TransaktionBestaetigen();
}

// A page of a table or an index, from the middle of those of its kind
// ("leaf", "internal"); -1 when there is none.
inline qint64 SeiteVon(sqlite3* db, const char* objekt, const char* art) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(
        db, "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = ?2 ORDER BY pageno", -1, &s,
        nullptr);
    sqlite3_bind_text(s, 1, objekt, -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 2, art, -1, SQLITE_STATIC);
    QList<qint64> seiten;
    while (sqlite3_step(s) == SQLITE_ROW)
        seiten << sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return seiten.isEmpty() ? -1 : seiten[seiten.size() / 2];
}

// Overwrites one page of a closed file with the same filler bytes.
inline void SeiteZerstoeren(const QString& pfad, qint64 seite, int seitengroesse = 4096) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.seek((seite - 1) * seitengroesse);
    f.write(QByteArray(seitengroesse, '\x5a'));
}

inline void Schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(inhalt), inhalt.size());
}

inline QByteArray Pruefsumme(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

inline QString IntegritaetsPruefung(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr);
    QStringList zeilen;
    while (sqlite3_step(s) == SQLITE_ROW)
        zeilen << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return zeilen.join(QLatin1Char('\n'));
}

} // namespace hilfe

// Fails the test unless the statement throws Fehler with this number.
#define ERWARTE_FEHLER(erwartet_, ausdruck_)                                                       \
    do {                                                                                           \
        int gefangen_ = 0;                                                                         \
        try {                                                                                      \
            ausdruck_;                                                                             \
        } catch (const Fehler& f_) {                                                               \
            gefangen_ = f_.nummer;                                                                 \
        }                                                                                          \
        QCOMPARE(gefangen_, erwartet_);                                                            \
    } while (false)
