// The schedule's tables in a card file: created by the first rating beside
// the untouched card and tree tables, read back, and damaged or absurd rows
// that make their cards new without stopping anything.

#include "merkwerk/kartei.h"
#include "merkwerk/lernplan/lernplanspeicher.h"
#include "plattform/datenbank.h"
#include "testsupport/kartenfixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <cmath>

namespace {

const QDate kHeute(2026, 3, 15);
const QDateTime kJetzt(kHeute, QTime(9, 30));

void Sql(Datenbank& db, const char* sql) {
    char* fehler = nullptr;
    if (sqlite3_exec(db.Handle(), sql, nullptr, nullptr, &fehler) != SQLITE_OK) {
        const QString text = QString::fromUtf8(fehler);
        sqlite3_free(fehler);
        QFAIL(qPrintable(text));
    }
}

// Log rows as "key:grade@yyyy-MM-dd HH:mm".
QStringList Protokoll(Datenbank& db) {
    QStringList zeilen;
    db.Auswahl(
        ProtokollTabelle,
        {QStringLiteral("Laufnummer"), QStringLiteral("Note"), QStringLiteral("Zeitpunkt")}, {}, {},
        [&](const QVariantList& z) {
            zeilen << QStringLiteral("%1:%2@%3")
                          .arg(z[0].toInt())
                          .arg(z[1].toInt())
                          .arg(z[2].toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
            return true;
        });
    return zeilen;
}

} // namespace

class TestLernplanspeicher : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_nummer = 0;

    std::unique_ptr<Datenbank> Kartei() {
        const QString pfad = m_dir.filePath(QStringLiteral("k%1.mdb").arg(++m_nummer));
        FixtureKarteiAnlegen(pfad, {{QStringLiteral("Eins")},
                                    {QStringLiteral("Zwei"), 2},
                                    {QStringLiteral("Drei"), 2},
                                    {QStringLiteral("Vier")}});
        return Datenbank::Oeffnen(pfad);
    }

  private Q_SLOTS:
    void ohneTabellen() {
        auto db = Kartei();
        const Planlesung l = PlaeneLesen(*db, 1, 4, kHeute, {});
        QVERIFY(l.plaene.empty());
        QVERIFY(!l.schaden());
        QVERIFY(!LernplanVorhanden(*db));
        QCOMPARE(db->Tabellen(), (QStringList{QStringLiteral("Merkwerk"), QStringLiteral("Baum")}));
    }

    // The first rating creates both tables; the card file's own tables keep
    // their definitions and the file still counts as a card file.
    void ersteBewertungLegtAn() {
        auto db = Kartei();
        const auto karten = db->Definition(QStringLiteral("Merkwerk")).felder;
        const auto indizes = db->Indizes(QStringLiteral("Merkwerk"));
        const auto baum = db->Definition(QStringLiteral("Baum")).felder;

        const Planzustand p = BewertungEintragen(*db, 3, Note::Ja, kJetzt, {});
        QVERIFY(LernplanVorhanden(*db));
        QCOMPARE(db->Tabellen(), (QStringList{QStringLiteral("Merkwerk"), QStringLiteral("Baum"),
                                              LernplanTabelle, ProtokollTabelle}));
        const auto nachher = db->Definition(QStringLiteral("Merkwerk")).felder;
        QCOMPARE(nachher.size(), karten.size());
        for (size_t i = 0; i < karten.size(); ++i) {
            QCOMPARE(nachher[i].name, karten[i].name);
            QCOMPARE(nachher[i].typ, karten[i].typ);
            QCOMPARE(nachher[i].groesse, karten[i].groesse);
        }
        QCOMPARE(db->Indizes(QStringLiteral("Merkwerk")).size(), indizes.size());
        QCOMPARE(db->Definition(QStringLiteral("Baum")).felder.size(), baum.size());
        QVERIFY(KarteiAufbauPasst(*db));

        const Planlesung l = PlaeneLesen(*db, 1, 4, kHeute, {});
        QCOMPARE(l.plaene.size(), size_t(1));
        const Planzustand& g = l.plaene.at(3);
        QVERIFY(std::fabs(g.stabilitaet - p.stabilitaet) < 1e-5);
        QVERIFY(std::fabs(g.schwierigkeit - p.schwierigkeit) < 1e-5);
        QCOMPARE(g.faellig, kHeute.addDays(2));
        QCOMPARE(g.letzte, kJetzt);
        QCOMPARE(g.wiederholungen, 1);
    }

    // Ratings over several days: each builds on the stored state, and the
    // log keeps every rating with its time and grade.
    void folgeUndProtokoll() {
        auto db = Kartei();
        const Lernplanoptionen o;
        std::optional<Planzustand> erwartet;
        const struct {
            int tag;
            qint32 karte;
            Note note;
        } folge[] = {{0, 1, Note::Ja},   {0, 2, Note::Nein},   {0, 2, Note::Ja},
                     {2, 1, Note::Ja},   {3, 2, Note::Schwer}, {13, 1, Note::Leicht},
                     {14, 1, Note::Nein}};
        QStringList protokoll;
        for (const auto& f : folge) {
            const QDateTime jetzt = kJetzt.addDays(f.tag).addSecs(60 * int(protokoll.size()));
            const Planzustand p = BewertungEintragen(*db, f.karte, f.note, jetzt, o);
            if (f.karte == 1) {
                // The stored state rounds to single precision between ratings.
                erwartet = PlanBewerten(erwartet, f.note, jetzt, o);
                QVERIFY2(std::fabs(p.stabilitaet - erwartet->stabilitaet) <
                             1e-4 * erwartet->stabilitaet,
                         qPrintable(QString::number(p.stabilitaet)));
                QCOMPARE(p.faellig, erwartet->faellig);
            }
            protokoll << QStringLiteral("%1:%2@%3")
                             .arg(f.karte)
                             .arg(int(f.note))
                             .arg(jetzt.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        }
        QCOMPARE(Protokoll(*db), protokoll);
        QStringList gelesen;
        for (const Wiederholung& w : ProtokollLesen(*db))
            gelesen << QStringLiteral("%1:%2@%3")
                           .arg(w.karte)
                           .arg(int(w.note))
                           .arg(w.zeit.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        QCOMPARE(gelesen, protokoll);
        const Planlesung l = PlaeneLesen(*db, 1, 4, kHeute.addDays(14), o);
        QCOMPARE(l.plaene.at(1).wiederholungen, 4);
        QCOMPARE(l.plaene.at(1).vergessen, 1);
        QCOMPARE(l.plaene.at(1).faellig, kHeute.addDays(14));
        QCOMPARE(l.plaene.at(2).wiederholungen, 3);
        QVERIFY(!l.schaden());
    }

    // Rows written by hand into the table: the bad one makes its card new,
    // the good one stays, and reading goes on.
    void kaputteZeilen_data() {
        QTest::addColumn<QByteArray>("zeile");
        QTest::newRow("Stabilität negativ")
            << QByteArray("2, -3, 5, '2026-03-16', '2026-03-14', 1, 0");
        QTest::newRow("Stabilität NaN")
            << QByteArray("2, 'NaN', 5, '2026-03-16', '2026-03-14', 1, 0");
        QTest::newRow("Stabilität Text")
            << QByteArray("2, 'viel', 5, '2026-03-16', '2026-03-14', 1, 0");
        QTest::newRow("Stabilität leer")
            << QByteArray("2, NULL, 5, '2026-03-16', '2026-03-14', 1, 0");
        QTest::newRow("fällig 9999") << QByteArray("2, 3, 5, '9999-12-31', '2026-03-14', 1, 0");
        QTest::newRow("bewertet 9999")
            << QByteArray("2, 3, 5, '9999-12-31', '9999-12-30 10:00:00', 1, 0");
        QTest::newRow("Datum kein Datum") << QByteArray("2, 3, 5, 'morgen', '2026-03-14', 1, 0");
        QTest::newRow("Schwierigkeit 50")
            << QByteArray("2, 3, 50, '2026-03-16', '2026-03-14', 1, 0");
    }
    void kaputteZeilen() {
        QFETCH(QByteArray, zeile);
        auto db = Kartei();
        BewertungEintragen(*db, 1, Note::Ja, kJetzt.addDays(-1), {});
        Sql(*db, QByteArray("INSERT INTO Lernplan VALUES (" + zeile + ")").constData());

        const Planlesung l = PlaeneLesen(*db, 1, 4, kHeute, {});
        QCOMPARE(l.verworfen, 1);
        QVERIFY(!l.beschaedigt);
        QVERIFY(l.plaene.count(1));
        QVERIFY(!l.plaene.count(2));

        // Rated, the card starts as a new one and its row is mended.
        Planlesung befund;
        const Planzustand p = BewertungEintragen(*db, 2, Note::Ja, kJetzt, {}, &befund);
        QCOMPARE(befund.verworfen, 1);
        QCOMPARE(p.stabilitaet, Anfangsstabilitaet(Note::Ja, Standardparameter()));
        QCOMPARE(p.wiederholungen, 1);
        const Planlesung danach = PlaeneLesen(*db, 1, 4, kHeute, {});
        QCOMPARE(danach.verworfen, 0);
        QCOMPARE(danach.plaene.size(), size_t(2));
    }

    // A key twice (its unique index gone): neither row is trusted until the
    // next rating writes one.
    void doppelterSchluessel() {
        auto db = Kartei();
        BewertungEintragen(*db, 2, Note::Ja, kJetzt.addDays(-1), {});
        BewertungEintragen(*db, 3, Note::Ja, kJetzt.addDays(-1), {});
        Sql(*db, "DROP INDEX \"mw_Lernplan_Laufnummer\"");
        Sql(*db, "INSERT INTO Lernplan VALUES (2, 40, 5, '2026-04-16', '2026-03-14', 3, 0)");
        const Planlesung l = PlaeneLesen(*db, 1, 4, kHeute, {});
        QCOMPARE(l.verworfen, 2);
        QVERIFY(!l.plaene.count(2));
        QVERIFY(l.plaene.count(3));

        BewertungEintragen(*db, 2, Note::Nein, kJetzt, {});
        const Planlesung danach = PlaeneLesen(*db, 1, 4, kHeute, {});
        QVERIFY(!danach.schaden());
        QCOMPARE(danach.plaene.at(2).wiederholungen, 1);
    }

    // A table of that name that lacks the schedule's fields: every card
    // counts as new, told once a session.
    void fremdeTabelle() {
        auto db = Kartei();
        Sql(*db, "CREATE TABLE Lernplan (Laufnummer INTEGER, Notiz TEXT)");
        Sql(*db, "INSERT INTO Lernplan VALUES (1, 'x')");
        const Planlesung l = PlaeneLesen(*db, 1, 4, kHeute, {});
        QVERIFY(l.beschaedigt);
        QVERIFY(l.plaene.empty());

        Lernplansitzung sitzung;
        QVERIFY(SchadenMelden(sitzung, l));
        QVERIFY(!SchadenMelden(sitzung, l));
        QVERIFY(!SchadenMelden(sitzung, PlaeneLesen(*db, 1, 4, kHeute, {})));
        Lernplansitzung heil;
        QVERIFY(!SchadenMelden(heil, Planlesung{}));
        QCOMPARE(LernplanSchadenText(),
                 QStringLiteral("Der Lernplan dieser Kartei ist beschädigt oder enthält "
                                "unmögliche Werte. Die betroffenen Karten werden wie neue "
                                "Karten abgefragt."));

        // Writing into it fails as an engine error for the caller to report;
        // the card file is left as it was.
        try {
            BewertungEintragen(*db, 1, Note::Ja, kJetzt, {});
            QFAIL("no error");
        } catch (const Fehler&) {
        }
        QVERIFY(!db->Tabellen().contains(ProtokollTabelle));
        // Nothing to delete from without the key's index.
        QVERIFY(!PlanLoeschen(*db, 1));
    }

    // A deleted card takes its schedule and its log along; compaction and
    // repair keep the tables of the rest.
    void loeschenUndWartung() {
        auto db = Kartei();
        QVERIFY(PlanLoeschen(*db, 2));
        QVERIFY(!LernplanVorhanden(*db));
        BewertungEintragen(*db, 1, Note::Ja, kJetzt, {});
        BewertungEintragen(*db, 2, Note::Nein, kJetzt, {});
        BewertungEintragen(*db, 2, Note::Ja, kJetzt.addSecs(60), {});
        BewertungEintragen(*db, 3, Note::Leicht, kJetzt, {});
        QVERIFY(PlanLoeschen(*db, 2));
        QVERIFY(PlanLoeschen(*db, 4));
        const QStringList protokoll = {QStringLiteral("1:3@2026-03-15 09:30"),
                                       QStringLiteral("3:4@2026-03-15 09:30")};
        QCOMPARE(Protokoll(*db), protokoll);
        QCOMPARE(PlaeneLesen(*db, 1, 4, kHeute, {}).plaene.size(), size_t(2));

        const QString pfad = db->Pfad();
        db.reset();
        const QString kompakt = m_dir.filePath(QStringLiteral("kompakt.mdb"));
        Datenbank::Komprimieren(pfad, kompakt);
        Datenbank::Reparieren(kompakt);
        auto neu = Datenbank::Oeffnen(kompakt);
        const Planlesung l = PlaeneLesen(*neu, 1, 4, kHeute, {});
        QCOMPARE(l.plaene.size(), size_t(2));
        QCOMPARE(l.plaene.at(3).faellig, kHeute.addDays(8));
        QCOMPARE(Protokoll(*neu), protokoll);
        QVERIFY(!l.schaden());
    }

    // Exported cards take their schedule and log along under their keys in
    // the target; absurd rows and cards not exported stay behind.
    void kopieren() {
        auto quelle = Kartei();
        auto ziel = Kartei();
        QVERIFY(LernplanKopieren(*quelle, *ziel, {{1, 3}, {2, 4}}, kHeute));
        QVERIFY(!LernplanVorhanden(*ziel));

        BewertungEintragen(*quelle, 1, Note::Nein, kJetzt.addDays(-3), {});
        BewertungEintragen(*quelle, 1, Note::Ja, kJetzt.addDays(-2), {});
        BewertungEintragen(*quelle, 2, Note::Leicht, kJetzt.addDays(-1), {});
        BewertungEintragen(*quelle, 3, Note::Ja, kJetzt.addDays(-1), {});
        Sql(*quelle, "INSERT INTO Lernplan VALUES (4, -1, 5, '2026-03-16', '2026-03-14', 1, 0)");
        const Planlesung vorher = PlaeneLesen(*quelle, 1, 4, kHeute, {});

        QVERIFY(LernplanKopieren(*quelle, *ziel, {{2, 1}, {1, 4}, {4, 2}}, kHeute));
        const Planlesung l = PlaeneLesen(*ziel, 1, 4, kHeute, {});
        QCOMPARE(l.plaene.size(), size_t(2));
        QCOMPARE(l.plaene.at(1).faellig, vorher.plaene.at(2).faellig);
        QCOMPARE(l.plaene.at(1).stabilitaet, vorher.plaene.at(2).stabilitaet);
        QCOMPARE(l.plaene.at(4).letzte, vorher.plaene.at(1).letzte);
        QCOMPARE(l.plaene.at(4).wiederholungen, 2);
        QCOMPARE(Protokoll(*ziel), (QStringList{QStringLiteral("1:4@2026-03-14 09:30"),
                                                QStringLiteral("4:1@2026-03-12 09:30"),
                                                QStringLiteral("4:3@2026-03-13 09:30")}));
        // The source is as it was.
        QCOMPARE(Protokoll(*quelle).size(), 4);
    }

    // Another program holding the card file: the read reports the lock as
    // every read does.
    void gesperrt() {
        auto db = Kartei();
        BewertungEintragen(*db, 1, Note::Ja, kJetzt, {});
        const QString pfad = db->Pfad();
        db.reset();
        auto fremd = Datenbank::Oeffnen(pfad, Datenbank::Modus::Exklusiv);
        try {
            auto eigen = Datenbank::Oeffnen(pfad);
            PlaeneLesen(*eigen, 1, 4, kHeute, {});
            QFAIL("no error");
        } catch (const Fehler& f) {
            QCOMPARE(f.nummer, DbFehler::Gesperrt);
        }
    }
};

QTEST_GUILESS_MAIN(TestLernplanspeicher)
#include "tst_lernplanspeicher.moc"
