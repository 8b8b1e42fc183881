// Card file engine: opening, damaged files, repair, compaction, locking.

#include "tst_datenbank_hilfe.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace hilfe;

namespace {

// The same seed always gives the same bytes, so a damaged file can be rebuilt exactly when a case
// fails.
QByteArray Zufall(qsizetype laenge, quint32 saat) {
    QRandomGenerator zufall(saat);
    QByteArray b(laenge, Qt::Uninitialized);
    for (char& c : b)
        c = char(zufall.bounded(256));
    return b;
}

} // namespace

class TstDatenbankDatei : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;
    int m_dateien = 0;
    // Each call yields a fresh name in the shared temporary folder: d1.mdb, then d2.mdb, and so
    // on, so no test reuses another's file.
    QString NeuerPfad() { return m_ordner.filePath(QStringLiteral("d%1.mdb").arg(++m_dateien)); }

  private slots:
    void oeffnenFehler_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("fehler");
        // Each row pairs a kind of bad input with the error number both open modes must give.
        // Every kind of unreadable content shares one number.
        QTest::newRow("fehlt") << "fehlt" << 3024;
        QTest::newRow("ordner") << "ordner" << 3051;
        QTest::newRow("leer") << "leer" << 3343;
        QTest::newRow("text") << "text" << 3343;
        QTest::newRow("zufall") << "zufall" << 3343;
        QTest::newRow("kopf mit zufall") << "kopf" << 3343;
        QTest::newRow("abgeschnitten") << "abgeschnitten" << 3343;
        QTest::newRow("zerstoerte seite") << "seite" << 3343;
    }

    void oeffnenFehler() {
        QFETCH(QString, art);
        QFETCH(int, fehler);
        const QString pfad = NeuerPfad();
        QByteArray gesund;
        // The damaged kinds start from a sound 400-card file whose bytes serve as the base to
        // spoil.
        if (art == u"kopf" || art == u"abgeschnitten" || art == u"seite") {
            auto db = KarteiErstellen(pfad);
            KartenAnfuegen(*db, 400);
            db->Schliessen();
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::ReadOnly));
            gesund = f.readAll();
        }
        if (art == u"ordner") QVERIFY(QDir().mkdir(pfad));
        if (art == u"leer") Schreiben(pfad, {});
        if (art == u"text") Schreiben(pfad, "Hallo Welt\r\n");
        if (art == u"zufall") Schreiben(pfad, Zufall(20000, 7));
        // Keeps the first 100 bytes and fills the rest with noise of equal length, so the header
        // looks right but nothing behind it does.
        if (art == u"kopf") Schreiben(pfad, gesund.left(100) + Zufall(gesund.size() - 100, 8));
        if (art == u"abgeschnitten") Schreiben(pfad, gesund.left(gesund.size() / 2));
        if (art == u"seite") {
            // The page right after the schema.
            QByteArray kaputt = gesund;
            // Bytes 4096 to 8191 are the second 4096-byte page, as the tests here use 4096-byte
            // pages throughout.
            kaputt.replace(4096, 4096, Zufall(4096, 9));
            Schreiben(pfad, kaputt);
        }
        const QByteArray vorher = Pruefsumme(pfad);
        // Both modes must fail alike. The checksum, the existence check and the missing journal
        // then show that neither attempt wrote, created or left anything.
        ERWARTE_FEHLER(fehler, Datenbank::Oeffnen(pfad));
        ERWARTE_FEHLER(fehler, Datenbank::Oeffnen(pfad, Datenbank::Modus::Exklusiv));
        QCOMPARE(Pruefsumme(pfad), vorher); // left untouched for the repair tool
        QCOMPARE(QFileInfo::exists(pfad), art != u"fehlt");
        QVERIFY(!QFileInfo::exists(pfad + QStringLiteral("-journal")));
    }

    // A card file from elsewhere may carry triggers: it opens and works,
    // and they never run.
    void fremdeTrigger() {
        const QString pfad = NeuerPfad();
        KartenAnfuegen(*KarteiErstellen(pfad), 5);
        {
            // The triggers are added through SQLite directly, outside the engine. Each would
            // change a result below if it fired: leeren would delete every other row on an update,
            // umbenennen would rename card 1 on an insert, sperren would abort the delete, and
            // baum would empty Merkwerk.
            sqlite3* h = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(pfad).constData(), &h), SQLITE_OK);
            const char* sql =
                "CREATE TRIGGER leeren AFTER UPDATE ON Merkwerk BEGIN "
                "DELETE FROM Merkwerk WHERE Laufnummer <> NEW.Laufnummer; END;"
                "CREATE TRIGGER umbenennen AFTER INSERT ON Merkwerk BEGIN "
                "UPDATE Merkwerk SET Begriff = 'gekapert' WHERE Laufnummer = 1; END;"
                "CREATE TRIGGER sperren BEFORE DELETE ON Merkwerk BEGIN "
                "SELECT RAISE(ABORT, 'nein'); END;"
                "CREATE TRIGGER baum AFTER UPDATE ON Baum BEGIN DELETE FROM Merkwerk; END;";
            QCOMPARE(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(h);
        }
        auto db = Datenbank::Oeffnen(pfad);
        auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        t->IndexSetzen(QStringLiteral("Laufnummer"));
        t->Seek(3);
        t->Aendern([&] { t->SetzeWert(QStringLiteral("Begriff"), QStringLiteral("neu")); });
        t->Hinzufuegen([&] { t->SetzeWert(QStringLiteral("Begriff"), QStringLiteral("sechs")); });
        t->Seek(2);
        t->Delete();
        auto baum = db->TabelleOeffnen(QStringLiteral("Baum"));
        baum->Hinzufuegen(
            [&] { baum->SetzeWert(QStringLiteral("Name"), QStringLiteral("Level")); });
        baum->MoveLast();
        baum->Aendern([&] { baum->SetzeWert(QStringLiteral("Inhalt"), QStringLiteral("x")); });

        // 5 cards, plus 1 added, minus 1 deleted, is 5. A firing leeren or baum would leave fewer,
        // and a firing sperren would have made Delete throw.
        QCOMPARE(t->RecordCount(), 5L);
        t->Seek(1);
        // Card 1 keeps its name, so umbenennen did not run after the insert.
        QCOMPARE(t->Wert(QStringLiteral("Begriff")).toString(), QStringLiteral("Karte 1"));
        t->Seek(3);
        QCOMPARE(t->Wert(QStringLiteral("Begriff")).toString(), QStringLiteral("neu"));
    }

    void erstellenNimmtNichtsWeg() {
        const QString pfad = NeuerPfad();
        Schreiben(pfad, "keine Datenbank");
        // An existing file that is not a card file is refused and its bytes stay as they were. A
        // path whose folder is missing is refused as an invalid path.
        ERWARTE_FEHLER(DbFehler::DatenbankExistiert, Datenbank::Erstellen(pfad, QString()));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("keine Datenbank"));
        ERWARTE_FEHLER(
            DbFehler::UngueltigerPfad,
            Datenbank::Erstellen(m_ordner.filePath(QStringLiteral("fehlt/neu.mdb")), {}));
    }

    // A file or a folder that allows only reading gives 3027, never a card
    // file that silently stays unchanged. Root may write anywhere, so as root
    // the check runs in a child process as the user nobody.
    void nurLesbar() {
        QTemporaryDir oben;
        // The outer folder is reachable by others, so the child running as another user can reach
        // both files.
        QFile::setPermissions(oben.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadOther | QFile::ExeOther);
        const QString datei = oben.filePath(QStringLiteral("lesen.mdb"));
        KarteiErstellen(datei)->Schliessen();
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::ReadOther);
        // A folder without write access leaves no room for the journal.
        const QString ordner = oben.filePath(QStringLiteral("fest"));
        QVERIFY(QDir().mkdir(ordner));
        const QString drin = ordner + QStringLiteral("/k.mdb");
        KarteiErstellen(drin)->Schliessen();
        // This file is writable by everyone, but its folder has no write permission. Opening must
        // still fail with NurLesen.
        QFile::setPermissions(drin, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                        QFile::WriteOther);
        QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther);

        if (geteuid() != 0) {
            ERWARTE_FEHLER(DbFehler::NurLesen, Datenbank::Oeffnen(datei));
            ERWARTE_FEHLER(DbFehler::NurLesen, Datenbank::Oeffnen(drin));
        } else {
            // As root, the check forks. The child drops to group and user 65534, or exits with 10
            // if that fails. It exits 0 only when both opens throw NurLesen; a successful open or
            // any other error gives 1. `_exit` leaves the child without running the parent's
            // cleanup.
            const pid_t kind = fork();
            QVERIFY(kind >= 0);
            if (kind == 0) {
                if (setgid(65534) != 0 || setuid(65534) != 0) _exit(10);
                auto nurLesen = [](const QString& p) {
                    try {
                        Datenbank::Oeffnen(p);
                    } catch (const Fehler& f) {
                        return f.nummer == DbFehler::NurLesen;
                    }
                    return false;
                };
                _exit(nurLesen(datei) && nurLesen(drin) ? 0 : 1);
            }
            int status = 0;
            QCOMPARE(waitpid(kind, &status, 0), kind);
            QVERIFY(WIFEXITED(status));
            QCOMPARE(WEXITSTATUS(status), 0);
        }
        // Write permission goes back on the folder so the temporary folder can be removed.
        QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void exklusivSperrt() {
        const QString pfad = NeuerPfad();
        KarteiErstellen(pfad)->Schliessen();
        {
            // Two shared openers each add one card, and both cards are seen: 2.
            auto a = Datenbank::Oeffnen(pfad);
            auto b = Datenbank::Oeffnen(pfad); // shared: both may work
            KartenAnfuegen(*a, 1);
            KartenAnfuegen(*b, 1);
            QCOMPARE(a->TabelleOeffnen(QStringLiteral("Merkwerk"))->RecordCount(), 2L);
        }
        auto exklusiv = Datenbank::Oeffnen(pfad, Datenbank::Modus::Exklusiv);
        // While the exclusive holder is open, shared and exclusive opens, repair and compaction
        // are all refused. The holder's own card then brings the total to 3.
        ERWARTE_FEHLER(DbFehler::Gesperrt, Datenbank::Oeffnen(pfad));
        ERWARTE_FEHLER(DbFehler::Gesperrt, Datenbank::Oeffnen(pfad, Datenbank::Modus::Exklusiv));
        ERWARTE_FEHLER(DbFehler::Gesperrt, Datenbank::Reparieren(pfad));
        ERWARTE_FEHLER(DbFehler::Gesperrt, Datenbank::Komprimieren(pfad, NeuerPfad()));
        KartenAnfuegen(*exklusiv, 1); // its holder works on
        exklusiv->Schliessen();
        QCOMPARE(
            Datenbank::Oeffnen(pfad)->TabelleOeffnen(QStringLiteral("Merkwerk"))->RecordCount(),
            3L);
    }

    void reparieren_data() {
        QTest::addColumn<QByteArray>("objekt");
        QTest::addColumn<QByteArray>("seitenart");
        QTest::addColumn<int>("mindestens");
        // A leaf holds fewer than 100 of these rows; inner pages hold none.
        QTest::newRow("kartenseite") << QByteArray("Merkwerk") << QByteArray("leaf") << 3000 - 100;
        QTest::newRow("innere kartenseite")
            << QByteArray("Merkwerk") << QByteArray("internal") << 3000;
        QTest::newRow("indexseite")
            << QByteArray("mw_Merkwerk_Begriff") << QByteArray("leaf") << 3000;
    }

    void reparieren() {
        QFETCH(QByteArray, objekt);
        QFETCH(QByteArray, seitenart);
        QFETCH(int, mindestens);
        const QString pfad = NeuerPfad();
        qint64 seite;
        {
            auto db = KarteiErstellen(pfad);
            KartenAnfuegen(*db, 3000);
            // The page number is 1-based, so its bytes start at (seite − 1) × 4096. The number
            // also seeds the noise.
            seite = SeiteVon(db->Handle(), objekt.constData(), seitenart.constData());
        }
        // Page 1 holds the header, so a target past it means the file is damaged but still
        // recognised.
        QVERIFY(seite > 1);
        {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek((seite - 1) * 4096);
            f.write(Zufall(4096, quint32(seite)));
        }
        ERWARTE_FEHLER(DbFehler::KeineDatenbank, Datenbank::Oeffnen(pfad));

        Datenbank::Reparieren(pfad);

        auto db = Datenbank::Oeffnen(pfad);
        // After repair the file passes SQLite's integrity check and keeps its two tables, all card
        // indexes and its locale string.
        QCOMPARE(IntegritaetsPruefung(db->Handle()), QStringLiteral("ok"));
        QCOMPARE(db->Tabellen(), (QStringList{"Merkwerk", "Baum"}));
        QCOMPARE(int(db->Indizes(QStringLiteral("Merkwerk")).size()), KartenIndizes().size());
        QCOMPARE(db->Gebietsschema(), QStringLiteral(";LANGID=0x0809;CP=1252;COUNTRY=0"));
        auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        const long anzahl = t->RecordCount();
        QVERIFY2(anzahl >= mindestens, qPrintable(QString::number(anzahl)));
        // Every row kept is whole, and rows behind the damage are kept too.
        int geprueft = 0;
        // Every surviving row must be internally consistent: its Begriff and Definition carry its
        // own Laufnummer. The row count must equal RecordCount.
        for (t->MoveFirst(); !t->Eof(); t->MoveNext(), ++geprueft) {
            const int n = t->Wert(QStringLiteral("Laufnummer")).toInt();
            QCOMPARE(t->Wert(QStringLiteral("Begriff")).toString(),
                     QStringLiteral("Karte %1").arg(n));
            QCOMPARE(t->Wert(QStringLiteral("Definition")).toString(),
                     QStringLiteral("Definition %1").arg(n));
        }
        QCOMPARE(long(geprueft), anzahl);
        // The last key and a late Begriff are found through rebuilt indexes, so rows behind the
        // damaged page survive.
        t->IndexSetzen(QStringLiteral("Laufnummer"));
        t->Seek(3000);
        QVERIFY(!t->NoMatch());
        t->IndexSetzen(QStringLiteral("Begriff"));
        t->Seek(QStringLiteral("Karte 2999"));
        QVERIFY(!t->NoMatch());
        // Keys given out before are not given again.
        t->AddNew();
        t->Update();
        // The next key is 3001, not one past the highest surviving row, so the counter outlives
        // the repair.
        QCOMPARE(t->LetzterNeuerSchluessel(), Q_INT64_C(3001));
        // No leftovers beside the file once it is closed (the lock file
        // goes with the last opener).
        t.reset();
        db->Schliessen();
        QCOMPARE(QDir(m_ordner.path()).entryList({QFileInfo(pfad).fileName() + '*'}, QDir::Files),
                 QStringList{QFileInfo(pfad).fileName()});
    }

    void reparierenOhneZaehlerTabelle() {
        // The file once had a table with an auto-increment field; the rebuilt
        // one has none, so it has no counter table to carry counters into.
        const QString pfad = NeuerPfad();
        qint64 seite;
        {
            auto db = Datenbank::Erstellen(pfad, QString());
            db->TransaktionBeginnen();
            db->TabelleAnfuegen({"Weg", {{"Nr", FeldTyp::Integer32, 0, true, true, 0}}});
            auto weg = db->TabelleOeffnen(QStringLiteral("Weg"));
            weg->AddNew();
            weg->Update();
            weg.reset();
            // Weg is dropped with raw SQL after it has handed out a key, so the file ends with no
            // table that uses a counter.
            QCOMPARE(sqlite3_exec(db->Handle(), "DROP TABLE Weg", nullptr, nullptr, nullptr),
                     SQLITE_OK);
            db->TabelleAnfuegen({"Text", {{"Inhalt", FeldTyp::Memo, 0, false, true, 0}}});
            auto t = db->TabelleOeffnen(QStringLiteral("Text"));
            // 2000 memo rows fill several leaf pages, so destroying one leaves most rows, and at
            // least 1700 are required.
            for (int i = 0; i < 2000; ++i) {
                t->AddNew();
                t->SetzeWert(0, QStringLiteral("Zeile %1").arg(i));
                t->Update();
            }
            db->TransaktionBestaetigen();
            seite = SeiteVon(db->Handle(), "Text", "leaf");
        }
        {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek((seite - 1) * 4096);
            f.write(Zufall(4096, 11));
        }
        Datenbank::Reparieren(pfad);
        auto db = Datenbank::Oeffnen(pfad);
        QCOMPARE(IntegritaetsPruefung(db->Handle()), QStringLiteral("ok"));
        QVERIFY(db->TabelleOeffnen(QStringLiteral("Text"))->RecordCount() >= 2000 - 300);
    }

    void reparierenLaesstGesundeUndFremde() {
        const QString gesund = NeuerPfad();
        {
            auto db = KarteiErstellen(gesund);
            KartenAnfuegen(*db, 10);
        }
        const QByteArray vorher = Pruefsumme(gesund);
        // A sound file comes through repair byte for byte unchanged.
        Datenbank::Reparieren(gesund);
        QCOMPARE(Pruefsumme(gesund), vorher);

        const QString fremd = NeuerPfad();
        Schreiben(fremd, Zufall(8192, 3));
        const QByteArray fremdVorher = Pruefsumme(fremd);
        // Random bytes are refused as not a database and left as they were. A missing path gives
        // its own error.
        ERWARTE_FEHLER(DbFehler::KeineDatenbank, Datenbank::Reparieren(fremd));
        QCOMPARE(Pruefsumme(fremd), fremdVorher);
        ERWARTE_FEHLER(DbFehler::DateiNichtGefunden, Datenbank::Reparieren(NeuerPfad()));
    }

    void komprimieren() {
        const QString quelle = NeuerPfad(), ziel = NeuerPfad();
        {
            auto db = KarteiErstellen(quelle);
            KartenAnfuegen(*db, 2000);
            auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
            db->TransaktionBeginnen();
            // The walk starts on the first row without MoveFirst. It deletes Laufnummer 1 to 1900
            // in one transaction, leaving 100 rows.
            while (t->Wert(QStringLiteral("Laufnummer")).toInt() <= 1900) {
                t->Delete();
                t->MoveNext();
            }
            db->TransaktionBestaetigen();
        }
        const QByteArray quelleVorher = Pruefsumme(quelle);
        Datenbank::Komprimieren(quelle, ziel);
        // Compaction only reads the source, and the copy must come out under half the source's
        // size.
        QCOMPARE(Pruefsumme(quelle), quelleVorher);
        QVERIFY(QFileInfo(ziel).size() < QFileInfo(quelle).size() / 2);

        auto db = Datenbank::Oeffnen(ziel);
        // The copy keeps all 17 fields, every card index and the locale. Its first row is 1901.
        QCOMPARE(db->Definition(QStringLiteral("Merkwerk")).felder.size(), size_t(17));
        QCOMPARE(int(db->Indizes(QStringLiteral("Merkwerk")).size()), KartenIndizes().size());
        QCOMPARE(db->Gebietsschema(), QStringLiteral(";LANGID=0x0809;CP=1252;COUNTRY=0"));
        auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        QCOMPARE(t->RecordCount(), 100L);
        QCOMPARE(t->Wert(QStringLiteral("Begriff")).toString(), QStringLiteral("Karte 1901"));
        t->AddNew();
        t->Update();
        // The copy's next key is 2001, so the counter is carried over and does not restart from
        // the 100 rows left.
        QCOMPARE(t->LetzterNeuerSchluessel(), Q_INT64_C(2001));
        db->Schliessen();

        // The target must be new; a failed run leaves it as it was.
        const QByteArray zielVorher = Pruefsumme(ziel);
        ERWARTE_FEHLER(DbFehler::DatenbankExistiert, Datenbank::Komprimieren(quelle, ziel));
        QCOMPARE(Pruefsumme(ziel), zielVorher);
        const QString nichtDa = NeuerPfad(), auchNicht = NeuerPfad();
        // A missing source fails without creating the target.
        ERWARTE_FEHLER(DbFehler::DateiNichtGefunden, Datenbank::Komprimieren(nichtDa, auchNicht));
        QVERIFY(!QFileInfo::exists(auchNicht));
    }
};

QTEST_GUILESS_MAIN(TstDatenbankDatei)
#include "tst_datenbank_datei.moc"
