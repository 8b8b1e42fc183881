// The full check of an open card file: the damage the quick check at opening
// passes over, writers that must not wait for it, and stopping it.

#include "plattform/datenbank_pruefung.h"
#include "tst_datenbank_hilfe.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

Q_DECLARE_METATYPE(Pruefbefund::Art)

namespace {

void Sql(const QString& pfad, const char* sql) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(pfad.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    const int rc = sqlite3_exec(h, sql, nullptr, nullptr, nullptr);
    sqlite3_close(h);
    QCOMPARE(rc, SQLITE_OK);
}

// Changes the term of card 3 behind the back of the term's index, as a write
// torn between a table and its index leaves it.
void BegriffAmIndexVorbei(const QString& pfad) {
    Sql(pfad, "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, "
              "'(\"Begriff\")', '(\"Quelle\")') WHERE name = 'mw_Merkwerk_Begriff'");
    Sql(pfad, "UPDATE Merkwerk SET Begriff = 'Anders' WHERE Laufnummer = 3");
    Sql(pfad, "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, "
              "'(\"Quelle\")', '(\"Begriff\")') WHERE name = 'mw_Merkwerk_Begriff'");
}

void LetztesByteAbschneiden(const QString& pfad) {
    QFile f(pfad);
    QVERIFY(f.resize(f.size() - 1));
}

// A card file whose full check takes a good while: many cards under the
// card table's dozen indexes.
QString GrosseKartei(const QTemporaryDir& dir) {
    const QString pfad = dir.filePath(QStringLiteral("gross.mdb"));
    hilfe::KarteiErstellen(pfad)->Schliessen();
    Sql(pfad, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80000) "
              "INSERT INTO Merkwerk (Begriff, Definition, Quelle, Teststufe, TestAnzahl) "
              "SELECT 'Begriff ' || i, printf('%.*c', 50, 'x'), 'Quelle ' || (i % 97), i % 5, "
              "i % 11 FROM n");
    return pfad;
}

} // namespace

class TestDatenbankPruefung : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Each file opens as a card file (the quick check passes it); the full
    // check, run beside the program's own connection, tells it apart.
    void findetWasDasOeffnenUebersieht_data() {
        QTest::addColumn<int>("schaden");
        QTest::addColumn<Pruefbefund::Art>("art");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("gesund") << 0 << Pruefbefund::Art::Gesund << QString();
        QTest::newRow("Zeile fehlt im Index")
            << 1 << Pruefbefund::Art::Beschaedigt
            << QStringLiteral("row 3 missing from index mw_Merkwerk_Begriff");
        QTest::newRow("letztes Byte fehlt")
            << 2 << Pruefbefund::Art::Beschaedigt
            << QStringLiteral("Die Datei ist %1 Bytes lang, kein Vielfaches ihrer Seitengröße "
                              "4096.");
    }
    void findetWasDasOeffnenUebersieht() {
        QFETCH(int, schaden);
        QFETCH(Pruefbefund::Art, art);
        QFETCH(QString, meldung);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("kartei.mdb"));
        {
            auto db = hilfe::KarteiErstellen(pfad);
            hilfe::KartenAnfuegen(*db, 30);
        }
        const qint64 groesse = QFileInfo(pfad).size();
        if (schaden == 1) BegriffAmIndexVorbei(pfad);
        if (schaden == 2) {
            LetztesByteAbschneiden(pfad);
            meldung = meldung.arg(groesse - 1);
        }

        auto db = Datenbank::Oeffnen(pfad);
        const std::atomic<bool> halt{false};
        const Pruefbefund b = DatenbankPruefen(pfad, halt);
        QCOMPARE(b.art, art);
        if (meldung.isEmpty())
            QVERIFY(b.meldungen.isEmpty());
        else
            QCOMPARE(b.meldungen.value(0), meldung);
    }

    // A save that comes while the check reads goes through at once: the
    // check lets go and reads the file again afterwards. Without that, the
    // save would wait for the whole check and give up after the engine's
    // wait as "locked".
    void schreibenWartetNichtAufDiePruefung() {
        QTemporaryDir dir;
        const QString pfad = GrosseKartei(dir);
        auto db = Datenbank::Oeffnen(pfad);
        auto karten = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        karten->IndexSetzen(QStringLiteral("Laufnummer"));

        std::atomic<bool> halt{false};
        Pruefbefund b;
        std::thread pruefung([&] { b = DatenbankPruefen(pfad, halt); });
        QTest::qWait(150);
        for (int i = 1; i <= 3; ++i) {
            karten->Seek(i);
            try {
                karten->Aendern(
                    [&] { karten->SetzeWert(QStringLiteral("Quelle"), QStringLiteral("neu")); });
            } catch (const Fehler& f) {
                halt = true;
                pruefung.join();
                QFAIL(qPrintable(QStringLiteral("Schreiben gescheitert: %1").arg(f.nummer)));
            }
        }
        pruefung.join();
        QCOMPARE(b.art, Pruefbefund::Art::Gesund);
        QVERIFY(b.neustarts >= 1);
        karten->Seek(3);
        QCOMPARE(karten->Wert(QStringLiteral("Quelle")).toString(), QStringLiteral("neu"));
    }

    // The answer comes through the event loop; a check stopped, replaced or
    // dropped while it reads never answers.
    void hintergrundUndAnhalten() {
        QTemporaryDir dir;
        const QString gross = GrosseKartei(dir);
        const QString klein = dir.filePath(QStringLiteral("klein.mdb"));
        hilfe::KartenAnfuegen(*hilfe::KarteiErstellen(klein), 5);
        BegriffAmIndexVorbei(klein);

        Hintergrundpruefung h;
        QSignalSpy ergebnisse(&h, &Hintergrundpruefung::Ergebnis);
        h.Starten(gross);
        QTest::qWait(50);
        h.Anhalten();
        QVERIFY(!h.Laeuft());
        h.Starten(gross);
        h.Starten(klein);
        QVERIFY(ergebnisse.wait(10000));
        QCOMPARE(ergebnisse.size(), 1);
        QCOMPARE(ergebnisse[0][0].toString(), klein);
        QCOMPARE(ergebnisse[0][1].value<Pruefbefund>().art, Pruefbefund::Art::Beschaedigt);
        QVERIFY(!h.Laeuft());
        QTest::qWait(100);
        QCOMPARE(ergebnisse.size(), 1);

        // Gone while it reads: its thread is stopped and joined on the way.
        auto weg = std::make_unique<Hintergrundpruefung>();
        weg->Starten(gross);
        QTest::qWait(50);
        weg.reset();
    }
};

QTEST_GUILESS_MAIN(TestDatenbankPruefung)
#include "tst_datenbank_pruefung.moc"
