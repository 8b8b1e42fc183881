// Small card files (512-byte pages) as the fuzzer's starting corpus.

#include "plattform/datenbank.h"

#include <QDir>

#include <sqlite3.h>

#include <cstdio>

// Writes kartei0.mdb, kartei3.mdb and kartei12.mdb into the folder named on the command line. It
// returns 2 when the folder is missing and 1 with the error's number and text when the engine
// fails.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "fuzz_datenbank_saat <folder>\n");
        return 2;
    }
    const QDir ordner(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(ordner.path());
    try {
        for (int karten : {0, 3, 12}) {
            const QString pfad = ordner.filePath(QStringLiteral("kartei%1.mdb").arg(karten));
            // Any earlier file is deleted so that Erstellen starts from nothing.
            QFile::remove(pfad);
            auto db =
                Datenbank::Erstellen(pfad, QStringLiteral(";LANGID=0x0809;CP=1252;COUNTRY=0"));
            // VACUUM rebuilds the file with the 512-byte page size, which keeps each seed at a few
            // kilobytes. The result of sqlite3_exec is not checked.
            sqlite3_exec(db->Handle(), "PRAGMA page_size = 512; VACUUM", nullptr, nullptr, nullptr);
            db->TabelleAnfuegen(
                {QStringLiteral("Merkwerk"),
                 {{QStringLiteral("Begriff"), FeldTyp::Text, 125, false, true, 0},
                  {QStringLiteral("Definition"), FeldTyp::Memo, 0, false, true, 0},
                  {QStringLiteral("DatumErfasst"), FeldTyp::Datum, 8, false, true, 0},
                  {QStringLiteral("Teststufe"), FeldTyp::Integer16, 2, false, true, 0},
                  {QStringLiteral("TestQuote"), FeldTyp::Single, 4, false, true, 0},
                  {QStringLiteral("Markiert"), FeldTyp::JaNein, 1, false, true, 0},
                  {QStringLiteral("Laufnummer"), FeldTyp::Integer32, 4, true, true, 0}}});
            db->IndexAnfuegen(QStringLiteral("Merkwerk"), {"Laufnummer", "Laufnummer", true, true});
            db->IndexAnfuegen(QStringLiteral("Merkwerk"), {"Begriff", "Begriff", false, false});
            db->TabelleAnfuegen({QStringLiteral("Baum"),
                                 {{QStringLiteral("Name"), FeldTyp::Text, 50, false, true, 0},
                                  {QStringLiteral("Inhalt"), FeldTyp::Memo, 0, false, true, 0}}});
            auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
            // Card i gets a memo of i*40 'd's, so card 0's memo is empty, and Markiert alternates
            // between odd and even cards. The text includes non-ASCII letters.
            for (int i = 0; i < karten; ++i) {
                t->AddNew();
                t->SetzeWert(0, QStringLiteral("Karte %1 äö").arg(i));
                t->SetzeWert(1, QString(i * 40, QLatin1Char('d')));
                t->SetzeWert(2, QStringLiteral("01.02.98"));
                t->SetzeWert(3, i);
                t->SetzeWert(4, i * 1.5);
                t->SetzeWert(5, i % 2 == 1);
                t->Update();
            }
            auto b = db->TabelleOeffnen(QStringLiteral("Baum"));
            b->AddNew();
            b->SetzeWert(0, QStringLiteral("Karte1"));
            // The length is given explicitly, so the zero bytes stay in the array instead of
            // ending the string at the first one.
            b->SetzeBytes(1, QByteArray("\0\0\1", 3));
            b->Update();
        }
    } catch (const Fehler& f) {
        std::fprintf(stderr, "%d %s\n", f.nummer, f.text.toUtf8().constData());
        return 1;
    }
    return 0;
}
