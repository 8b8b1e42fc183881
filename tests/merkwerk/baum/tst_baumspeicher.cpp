// The tree in a real card file: the three rows of the table "Baum", written
// by the program or byte by byte by hand, read alike.

#include "baumattrappe.h"
#include "merkwerk/baum/baumspeicher.h"
#include "plattform/datenbank.h"
#include "testsupport/testdienste.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstring>

namespace {

// Name of the single table that every helper here opens, creates, writes or reads.
const QString Baum = QStringLiteral("Baum");

// A row exactly as it is put into the table, so a test can give a Null Name and a Null Inhalt
// independently of each other.
struct Zeile {
    QVariant name;                    // null for a Null name
    std::optional<QByteArray> inhalt; // nothing for a Null Inhalt
};

// Creates a new file with the table Baum and its three fields, indexed on Name and on Laufnummer,
// so each test starts from an empty table.
std::unique_ptr<Datenbank> NeueKartei(const QString& pfad) {
    auto db = Datenbank::Erstellen(pfad, QStringLiteral(";LANGID=0x0809;CP=1252;COUNTRY=0"));
    db->TabelleAnfuegen({Baum,
                         {{QStringLiteral("Name"), FeldTyp::Text, 50},
                          {QStringLiteral("Inhalt"), FeldTyp::Memo, 0},
                          {QStringLiteral("Laufnummer"), FeldTyp::Integer32, 0, true}}});
    db->IndexAnfuegen(Baum, {QStringLiteral("Name"), QStringLiteral("Name")});
    db->IndexAnfuegen(Baum,
                      {QStringLiteral("Laufnummer"), QStringLiteral("Laufnummer"), true, true});
    return db;
}

// Appends the rows in the given order, one AddNew/Update per row, so rows with the same name stay
// separate rows; Inhalt is set only when present, so an empty optional leaves it Null.
void Schreiben(Datenbank& db, const std::vector<Zeile>& zeilen) {
    auto t = db.TabelleOeffnen(Baum);
    for (const Zeile& z : zeilen) {
        t->AddNew();
        t->SetzeWert(QStringLiteral("Name"), z.name);
        if (z.inhalt) t->SetzeBytes(QStringLiteral("Inhalt"), *z.inhalt);
        t->Update();
    }
}

// Every row in table order as "name=bytes"; "<null>" for Null.
QStringList Lesen(Datenbank& db) {
    QStringList zeilen;
    auto t = db.TabelleOeffnen(Baum);
    for (t->MoveFirst(); !t->Eof(); t->MoveNext()) {
        const QVariant name = t->Wert(QStringLiteral("Name"));
        const bool leer = t->Wert(QStringLiteral("Inhalt")).isNull();
        // Inhalt is shown as space-separated hex bytes, so an Inhalt that is empty but not Null
        // reads as "Karte1=", which the "keine Zeilen" case expects.
        zeilen << (name.isNull() ? QStringLiteral("<null>") : name.toString()) + QLatin1Char('=') +
                      (leer ? QStringLiteral("<null>")
                            : QString::fromLatin1(t->Bytes(QStringLiteral("Inhalt")).toHex(' ')));
    }
    return zeilen;
}

// Fixture shared by the file-based tests: ordner is declared before db, so the file's folder
// exists when db is built and still exists when db is destroyed. The same Attrappe is passed twice
// to the context.
struct Aufbau {
    TestDienste dienste;
    QTemporaryDir ordner;
    Attrappe a;
    Baumkontext k{a, a};
    std::unique_ptr<Datenbank> db;
    Aufbau() : db(NeueKartei(ordner.filePath(QStringLiteral("merkwerk.mdb")))) {}
    // The old handle is dropped before the file is opened again, so whatever is loaded afterwards
    // can only come from the file.
    void wiederOeffnen() {
        db.reset();
        db = Datenbank::Oeffnen(ordner.filePath(QStringLiteral("merkwerk.mdb")));
    }
};

// The tree the kill test saves as generation g: its length and every entry
// depend on g, so that texts of two saves never pass for one.
Baumtexte Generation(int g) {
    Baumtexte t;
    // Example: g = 1 gives 301 entries, and the first has card 1 + 131 % 32000 = 132 and level 1 +
    // 1 % 32 = 2. Cards stay in 1..32000 and levels in 1..32.
    const int n = 300 + g % 41;
    for (int i = 0; i < n; ++i)
        BaumtexteAnfuegen(t, 1 + (g * 131 + i) % 32000, 1 + (g + i) % 32);
    return t;
}

// Gathers the three named rows into one Baumtexte; a later row with the same name overwrites an
// earlier one, and a missing name leaves its field as it is.
Baumtexte Gespeichert(Datenbank& db) {
    Baumtexte t;
    auto tabelle = db.TabelleOeffnen(Baum);
    for (tabelle->MoveFirst(); !tabelle->Eof(); tabelle->MoveNext()) {
        const QString name = tabelle->Wert(QStringLiteral("Name")).toString();
        const QByteArray inhalt = tabelle->Bytes(QStringLiteral("Inhalt"));
        if (name == u"Karte1") t.karte1 = inhalt;
        if (name == u"Karte2") t.karte2 = inhalt;
        if (name == u"Level") t.level = inhalt;
    }
    return t;
}

// Two trees count as equal only when all three byte strings match byte for byte.
bool Gleich(const Baumtexte& a, const Baumtexte& b) {
    return a.karte1 == b.karte1 && a.karte2 == b.karte2 && a.level == b.level;
}

// Saves generation after generation until killed; "g" after each save.
int KindSichern(const QString& pfad, int ab) {
    TestDienste dienste;
    auto db = Datenbank::Oeffnen(pfad);
    std::printf("bereit\n");
    std::fflush(stdout);
    for (int g = ab;; ++g) {
        BaumSichern(*db, Generation(g), false);
        // Any dialog text means the error handler ran; the child reports it on an "F" line, which
        // the parent rejects, and stops.
        if (!dienste.dialoge.texte().isEmpty()) {
            std::printf("F %s\n", qPrintable(dienste.dialoge.texte().join(u' ')));
            return 1;
        }
        std::printf("%d\n", g);
        std::fflush(stdout);
    }
}

} // namespace

// Needed so QTest::addColumn can hold rows of type std::vector<Zeile>.
Q_DECLARE_METATYPE(std::vector<Zeile>)

class TestBaumspeicher : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Karte1 holds each card's high byte and Karte2 its low byte: 300 = 0x012c gives 01 and 2c,
    // 256 gives 01 and 00, and 32000 = 0x7d00 gives 7d and 00. Level holds the levels one byte
    // each, 32 being 0x20.
    void sichernUndLaden() {
        Aufbau t;
        EintragAnhaengen(t.k.baum, 300, 1, true);
        EintragAnhaengen(t.k.baum, 5, 2, true);
        EintragAnhaengen(t.k.baum, 256, 32, false);
        EintragAnhaengen(t.k.baum, 32000, 1, false);
        const QString vorher = Bild(t.k.baum);
        BaumSichern(*t.db, t.k.baum);
        QCOMPARE(Lesen(*t.db),
                 (QStringList{"Karte1=01 00 01 7d", "Karte2=2c 05 00 00", "Level=01 02 20 01"}));

        t.wiederOeffnen();
        t.k.liste.seitengroesse = 5;
        t.a.karten = {{300, "A"}, {5, "B"}, {256, "C"}, {32000, "D"}};
        BaumLaden(t.k, *t.db);
        // Only level 1 shows after loading.
        QCOMPARE(Bild(t.k.baum), QStringLiteral("300:1v 5:2 256:32 32000:1v"));
        // Removing the visibility marks compares only cards and levels, which must survive the
        // round trip.
        QCOMPARE(QString(vorher).remove('v'), Bild(t.k.baum).remove('v'));
        QCOMPARE(Seitenbild(t.k), QStringLiteral("[1] 4"));
        QCOMPARE(t.a.gezeigt, std::vector<int>{1});
        QCOMPARE(t.k.liste.scroll.maximum, 4);

        // Saving again edits the same three rows.
        BaumSichern(*t.db, t.k.baum);
        // Still three rows, so the second save wrote to the existing rows instead of adding new
        // ones.
        QCOMPARE(Lesen(*t.db).size(), 3);
        QVERIFY(t.dienste.dialoge.texte().isEmpty());
    }

    void vonHandGeschrieben_data() {
        QTest::addColumn<std::vector<Zeile>>("zeilen");
        QTest::addColumn<QString>("bild");
        QTest::addColumn<QStringList>("gesichert");

        // Traced for "nach den Regeln": entry 2 has level byte 00 and reads as level 1, entry 3
        // has 0x28 (40) and reads as 32, and its card bytes ff 00 read as card 0. Saving writes
        // back these corrected values.
        const QByteArray k1("\x00\x01\xff\x00", 4), k2("\x05\x2c\x00\x00", 4),
            lv("\x01\x00\x28\x02", 4);
        // Card 300 is 1 and 44, card 5 is 0 and 5; 0xff00 is beyond any card.
        QTest::newRow("nach den Regeln")
            << std::vector<Zeile>{{"Karte1", k1}, {"Karte2", k2}, {"Level", lv}}
            << "5:1v 300:1v 0:32 0:2"
            << QStringList{"Karte1=00 01 00 00", "Karte2=05 2c 00 00", "Level=01 01 20 02"};
        // After saving, the rows named "Notiz" and "karte2" are gone, while the nameless row keeps
        // its place and its content.
        QTest::newRow("fremde Zeilen") << std::vector<Zeile>{{"Notiz", QByteArray("x")},
                                                             {"Karte1", k1},
                                                             {QVariant(), QByteArray("\x01")},
                                                             {"karte2", k2},
                                                             {"Karte2", k2},
                                                             {"Level", lv}}
                                       << "5:1v 300:1v 0:32 0:2"
                                       << QStringList{"Karte1=00 01 00 00", "<null>=01",
                                                      "Karte2=05 2c 00 00", "Level=01 01 20 02"};
        // The second Karte1 gives two entries, and the Null Level row is skipped, so the first
        // Level supplies 01 00, read as 1 and 1. Every row with one of the three names is then
        // rewritten with the same bytes, the formerly Null Level row included.
        QTest::newRow("spaetere Zeile ersetzt, Null-Inhalt zaehlt nicht")
            << std::vector<Zeile>{{"Karte1", QByteArray("\x00", 1)},
                                  {"Karte2", k2},
                                  {"Level", lv},
                                  {"Karte1", QByteArray("\x00\x00", 2)},
                                  {"Level", std::nullopt}}
            << "5:1v 44:1v"
            << QStringList{"Karte1=00 00", "Karte2=05 2c", "Level=01 01", "Karte1=00 00",
                           "Level=01 01"};
        // Only the first entry falls within the one-byte Level; the other three read as card 0 on
        // level 0 and are saved as zeros.
        QTest::newRow("Level kuerzer")
            << std::vector<Zeile>{{"Karte1", k1}, {"Karte2", k2}, {"Level", QByteArray("\x01")}}
            << "5:1v 0:0 0:0 0:0"
            << QStringList{"Karte1=00 00 00 00", "Karte2=05 00 00 00", "Level=01 00 00 00"};
        // An empty tree still writes all three rows, each with an empty but non-Null Inhalt.
        QTest::newRow("keine Zeilen")
            << std::vector<Zeile>{} << "" << QStringList{"Karte1=", "Karte2=", "Level="};
    }

    // Rows written by hand read as the program's own; saving deletes rows of
    // other names, leaves rows without a name and writes what was read.
    void vonHandGeschrieben() {
        QFETCH(std::vector<Zeile>, zeilen);
        Aufbau t;
        t.a.karten = {{5, "A"}, {44, "B"}, {300, "C"}};
        Schreiben(*t.db, zeilen);
        BaumLaden(t.k, *t.db);
        QTEST(Bild(t.k.baum), "bild");
        // An empty tree must also leave the list empty and show no card.
        if (t.k.baum.leer()) {
            QVERIFY(t.k.liste.zeilen.empty());
            QVERIFY(t.a.gezeigt.empty());
        }
        BaumSichern(*t.db, t.k.baum);
        QTEST(Lesen(*t.db), "gesichert");
        QVERIFY(t.dienste.dialoge.texte().isEmpty());
    }

    // The card file export appends its entries after the target's own.
    void anhaengen() {
        Aufbau t;
        // The Null Level row contributes nothing, so Level ends with only the three appended
        // levels. The cards 700, 701 and 702 (0x2bc to 0x2be) add high bytes 02 and low bytes bc,
        // bd, be after the ten existing bytes.
        const QByteArray zehn(10, '\x01');
        Schreiben(*t.db, {{"Karte1", zehn}, {"Karte2", zehn}, {"Level", std::nullopt}});
        Baumtexte neu;
        BaumtexteAnfuegen(neu, 700, 1);
        BaumtexteAnfuegen(neu, 701, 2);
        BaumtexteAnfuegen(neu, 702, 2);
        BaumSichern(*t.db, neu, true);
        QCOMPARE(Lesen(*t.db),
                 (QStringList{"Karte1=01 01 01 01 01 01 01 01 01 01 02 02 02",
                              "Karte2=01 01 01 01 01 01 01 01 01 01 bc bd be", "Level=01 02 02"}));
    }

    void langerText() {
        Aufbau t;
        // Each row holds 40000 bytes, but loading keeps 32000 entries, and the number survives a
        // save and a second load.
        const QByteArray lang(40000, '\x01');
        Schreiben(*t.db, {{"Karte1", lang}, {"Karte2", lang}, {"Level", lang}});
        BaumLaden(t.k, *t.db);
        QCOMPARE(t.k.baum.anzahl, 32000);
        BaumSichern(*t.db, t.k.baum);
        BaumLaden(t.k, *t.db);
        QCOMPARE(t.k.baum.anzahl, 32000);
        // Both card bytes are 01, so the card is 0x0101 = 257.
        QCOMPARE(t.k.baum[32000].Laufnummer, qint16(257));
    }

    // A failing engine goes to the error handler under the tree's location
    // codes; Retry tries again, Ignore leaves an empty tree.
    void fehlerbehandlung() {
        // The file gets no table Baum, so opening the table fails, both when loading and when
        // saving.
        TestDienste d;
        QTemporaryDir ordner;
        auto db = Datenbank::Erstellen(ordner.filePath(QStringLiteral("ohne.mdb")),
                                       QStringLiteral(";LANGID=0x0809;CP=1252;COUNTRY=0"));
        Attrappe a;
        Baumkontext k{a, a};
        EintragAnhaengen(k.baum, 1, 1, true);
        // The answers are queued in advance: Retry and then Ignore for the load, Ignore for the
        // save, giving three dialogs in all.
        d.dialoge.Antwort(Knopf::Wiederholen);
        d.dialoge.Antwort(Knopf::Ignorieren);
        BaumLaden(k, *db);
        // Ignore empties the tree even though it held an entry before the load.
        QVERIFY(k.baum.leer());
        d.dialoge.Antwort(Knopf::Ignorieren);
        BaumSichern(*db, k.baum);
        const QStringList texte = d.dialoge.texte();
        QCOMPARE(texte.size(), 3);
        QVERIFY(texte[0].startsWith(QStringLiteral("Error in Module: 3_138\r\nError-Code: ")));
        QCOMPARE(texte[1], texte[0]);
        QVERIFY(texte[2].startsWith(QStringLiteral("Error in Module: 3_139\r\nError-Code: ")));
        QVERIFY(texte[2].endsWith(QStringLiteral("(3011)")));
    }

    // Killed while saving again and again, the file always holds one whole
    // tree: the last one saved or the one being saved.
    void abbruchBeimSichern() {
        Aufbau t;
        const QString pfad = t.ordner.filePath(QStringLiteral("merkwerk.mdb"));
        // Generation 0 is saved and the file is closed before any child runs, so the file always
        // holds a whole tree and the child can open it.
        BaumSichern(*t.db, Generation(0), false);
        t.db.reset();

        // A fixed seed repeats the same kill delays on every run.
        QRandomGenerator zufall(1234);
        int naechste = 1, gesichert = 0, zerrissen = 0;
        for (int runde = 0; runde < 100; ++runde) {
            QProcess kind;
            // The child is this same executable, which main sends to KindSichern because of
            // "--kind-sichern".
            kind.start(QCoreApplication::applicationFilePath(),
                       {"--kind-sichern", pfad, QString::number(naechste)});
            // Waits for "bereit", so the kill cannot come before the file is open.
            QVERIFY(kind.waitForReadyRead(10000));
            QThread::msleep(zufall.bounded(20, 200));
            kind.kill();
            QVERIFY(kind.waitForFinished(5000));
            const QList<QByteArray> zeilen = kind.readAllStandardOutput().split('\n');
            // Until the child reports a generation, the last one known to be saved is the one
            // before the child's start.
            int fertig = naechste - 1;
            // The last piece is empty or a line cut short by the kill.
            for (int i = 1; i + 1 < zeilen.size(); ++i) {
                QVERIFY2(!zeilen[i].startsWith("F"), zeilen[i].constData());
                fertig = zeilen[i].toInt();
                ++gesichert;
            }
            auto db = Datenbank::Oeffnen(pfad);
            const Baumtexte da = Gespeichert(*db);
            // The file may hold the last reported generation, or the next one if its save finished
            // before its number was printed; anything else counts as a torn tree.
            if (Gleich(da, Generation(fertig))) {
                naechste = fertig + 1;
            } else if (Gleich(da, Generation(fertig + 1))) {
                naechste = fertig + 2;
            } else {
                ++zerrissen;
                qWarning("Runde %d: Laengen %lld %lld %lld nach Generation %d", runde,
                         qlonglong(da.karte1.size()), qlonglong(da.karte2.size()),
                         qlonglong(da.level.size()), fertig);
                naechste = fertig + 2;
            }
        }
        qInfo("100 Abbrueche waehrend %d Sicherungen: %d zerrissene Baeume", gesichert, zerrissen);
        QCOMPARE(zerrissen, 0);
        // More than 100 finished saves ensures the kills landed across many saves, not just before
        // the first one.
        QVERIFY(gesichert > 100);
    }
};

// The same binary serves as the test runner and, with "--kind-sichern path generation", as the
// saving child.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "--kind-sichern") == 0)
        return KindSichern(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    TestBaumspeicher test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_baumspeicher.moc"
