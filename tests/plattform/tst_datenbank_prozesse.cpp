// Card file engine across processes: a writer killed at any moment leaves a
// sound file with every completed write in it; exclusive opening keeps other
// processes out. The same program plays the child processes.

#include "tst_datenbank_hilfe.h"

#include "plattform/karteisperre.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <set>

using namespace hilfe;

namespace {

void Zeile(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Writes until killed. Reports after each finished write: "N key" for a new
// card, "U key value" for a changed one; a transaction of three new cards
// as "A", "b key" after each of its Updates, and "T" after its commit.
int KindSchreiben(const QString& pfad, quint32 saat) {
    try {
        auto db = Datenbank::Oeffnen(pfad);
        auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
        t->IndexSetzen(QStringLiteral("Laufnummer"));
        QRandomGenerator zufall(saat);
        std::vector<qint64> eigene;
        Zeile(QStringLiteral("bereit"));
        for (int zaehler = 1;; ++zaehler) {
            const int wahl = zufall.bounded(10);
            if (wahl < 3 || eigene.empty()) {
                t->AddNew();
                t->SetzeWert(QStringLiteral("Begriff"), QStringLiteral("Karte"));
                t->SetzeWert(QStringLiteral("Definition"), QString::number(zaehler));
                t->SetzeWert(QStringLiteral("BegriffRTF"), QByteArray(zufall.bounded(5000), 'r'));
                t->Update();
                eigene.push_back(t->LetzterNeuerSchluessel());
                Zeile(QStringLiteral("N %1").arg(eigene.back()));
            } else if (wahl < 6) {
                const qint64 k = eigene[zufall.bounded(int(eigene.size()))];
                t->Seek(k);
                t->Edit();
                t->SetzeWert(QStringLiteral("Definition"), QString::number(zaehler));
                t->Update();
                Zeile(QStringLiteral("U %1 %2").arg(k).arg(zaehler));
            } else {
                Zeile(QStringLiteral("A"));
                db->TransaktionBeginnen();
                for (int i = 0; i < 3; ++i) {
                    t->AddNew();
                    t->SetzeWert(QStringLiteral("Definition"), QString::number(zaehler));
                    t->Update();
                    Zeile(QStringLiteral("b %1").arg(t->LetzterNeuerSchluessel()));
                }
                db->TransaktionBestaetigen();
                Zeile(QStringLiteral("T"));
            }
        }
    } catch (const Fehler& f) {
        Zeile(QStringLiteral("F %1 %2").arg(f.nummer).arg(f.text));
        return 1;
    }
}

int KindOeffnen(const QString& pfad, bool exklusiv) {
    try {
        auto db = Datenbank::Oeffnen(pfad, exklusiv ? Datenbank::Modus::Exklusiv
                                                    : Datenbank::Modus::Gemeinsam);
        Zeile(QStringLiteral("0"));
        // Holds the file until the parent closes our input.
        std::string rest;
        std::getline(std::cin, rest);
    } catch (const Fehler& f) {
        Zeile(QString::number(f.nummer));
    }
    return 0;
}

// Repairs or compacts once, between "bereit" and "fertig".
int KindWartung(const QStringList& argumente) {
    Zeile(QStringLiteral("bereit"));
    try {
        if (argumente[0] == u"--kind-reparieren")
            Datenbank::Reparieren(argumente[1]);
        else
            Datenbank::Komprimieren(argumente[1], argumente[2]);
    } catch (const Fehler& f) {
        Zeile(QStringLiteral("F %1 %2").arg(f.nummer).arg(f.text));
        return 1;
    }
    Zeile(QStringLiteral("fertig"));
    return 0;
}

// A card file big enough that repairing or compacting it takes a while.
void GrosseKartei(const QString& pfad, int karten) {
    auto db = KarteiErstellen(pfad);
    auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
    db->TransaktionBeginnen();
    for (int i = 1; i <= karten; ++i)
        t->Hinzufuegen([&] {
            t->SetzeWert(QStringLiteral("Begriff"), QStringLiteral("Karte %1").arg(i));
            t->SetzeWert(QStringLiteral("Definition"), QString(2000, QChar(u'a' + i % 26)));
        });
    db->TransaktionBestaetigen();
}

QStringList Dateien(const QString& ordner) {
    return QDir(ordner).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QString Starten(QProcess& kind, const QStringList& argumente) {
    kind.start(QCoreApplication::applicationFilePath(), argumente);
    if (!kind.waitForStarted(5000)) return QStringLiteral("nicht gestartet");
    if (!kind.waitForReadyRead(10000)) return QStringLiteral("keine Antwort");
    return QString::fromUtf8(kind.readLine()).trimmed();
}

// Starts one repair or compaction in a child and kills it at a random time
// within its expected duration; `mitten` tells whether it was still at work.
void Abbrechen(const QStringList& argumente, int dauer, QRandomGenerator& zufall, bool& mitten) {
    QProcess kind;
    QCOMPARE(Starten(kind, argumente), QStringLiteral("bereit"));
    QThread::msleep(zufall.bounded(dauer + 20));
    kind.kill();
    QVERIFY(kind.waitForFinished(5000));
    const QByteArray ausgabe = kind.readAllStandardOutput();
    QVERIFY2(!ausgabe.contains("\nF "), ausgabe.constData());
    mitten = !ausgabe.contains("fertig");
}

} // namespace

class TstDatenbankProzesse : public QObject {
    Q_OBJECT

    QTemporaryDir m_ordner;

  private slots:
    void exklusivGegenAndereProzesse() {
        const QString pfad = m_ordner.filePath(QStringLiteral("exklusiv.mdb"));
        KarteiErstellen(pfad)->Schliessen();
        {
            auto db = Datenbank::Oeffnen(pfad, Datenbank::Modus::Exklusiv);
            QProcess kind;
            QCOMPARE(Starten(kind, {"--kind-oeffnen", pfad}), QStringLiteral("3050"));
            QVERIFY(kind.waitForFinished(5000));
        }
        {
            QProcess kind;
            QCOMPARE(Starten(kind, {"--kind-exklusiv", pfad}), QStringLiteral("0"));
            ERWARTE_FEHLER(DbFehler::Gesperrt, Datenbank::Oeffnen(pfad));
            kind.closeWriteChannel();
            QVERIFY(kind.waitForFinished(5000));
        }
        QProcess kind;
        QCOMPARE(Starten(kind, {"--kind-oeffnen", pfad}), QStringLiteral("0"));
        kind.closeWriteChannel();
        QVERIFY(kind.waitForFinished(5000));
    }

    // Every opener takes the card file's lock: a shared opener in another
    // process keeps this one out, also through a symbolic link, a killed one
    // does not; within one process the openers share it, and the lock file
    // goes with the last of them.
    void sperreGegenAndereProzesse() {
        const QString pfad = m_ordner.filePath(QStringLiteral("gesperrt.mdb"));
        const QString verweis = m_ordner.filePath(QStringLiteral("verweis.mdb"));
        const QString sperrdatei = Karteisperre::Sperrdatei(pfad);
        KarteiErstellen(pfad)->Schliessen();
        QVERIFY(QFile::link(pfad, verweis));
        QVERIFY(!QFile::exists(sperrdatei));
        {
            QProcess kind;
            QCOMPARE(Starten(kind, {"--kind-oeffnen", verweis}), QStringLiteral("0"));
            QVERIFY(QFile::exists(sperrdatei));
            ERWARTE_FEHLER(DbFehler::Gesperrt, Datenbank::Oeffnen(pfad));
            ERWARTE_FEHLER(DbFehler::Gesperrt, Datenbank::Reparieren(pfad));
            ERWARTE_FEHLER(
                DbFehler::Gesperrt,
                Datenbank::Komprimieren(pfad, m_ordner.filePath(QStringLiteral("k.mdb"))));
            QCOMPARE(Karteisperre(pfad).stand(), Karteisperre::Stand::Belegt);
            kind.closeWriteChannel();
            QVERIFY(kind.waitForFinished(5000));
            QVERIFY(!QFile::exists(sperrdatei));
        }
        QProcess getoetet;
        QCOMPARE(Starten(getoetet, {"--kind-oeffnen", pfad}), QStringLiteral("0"));
        getoetet.kill();
        QVERIFY(getoetet.waitForFinished(5000));
        QVERIFY(QFile::exists(sperrdatei)); // left by the kill, but unlocked

        auto a = Datenbank::Oeffnen(pfad);
        auto b = Datenbank::Oeffnen(verweis);
        b.reset();
        QProcess kind;
        QCOMPARE(Starten(kind, {"--kind-oeffnen", pfad}), QStringLiteral("3050"));
        QVERIFY(kind.waitForFinished(5000));
        a->Schliessen();
        QVERIFY(!QFile::exists(sperrdatei));
        QCOMPARE(Starten(kind, {"--kind-oeffnen", pfad}), QStringLiteral("0"));
        kind.closeWriteChannel();
        QVERIFY(kind.waitForFinished(5000));
    }

    void absturzMitten() {
        const QString pfad = m_ordner.filePath(QStringLiteral("absturz.mdb"));
        KarteiErstellen(pfad)->Schliessen();
        const quint32 saat = QRandomGenerator::global()->generate();
        qInfo("Saat %u", saat);
        QRandomGenerator zufall(saat);

        std::set<qint64> neu;             // reported as written
        std::map<qint64, int> mindestens; // reported values of Definition
        int geschrieben = 0;
        for (int runde = 0; runde < 50; ++runde) {
            QProcess kind;
            QCOMPARE(Starten(kind, {"--kind-schreiben", pfad, QString::number(saat + runde)}),
                     QStringLiteral("bereit"));
            QThread::msleep(zufall.bounded(10, 250));
            kind.kill();
            QVERIFY(kind.waitForFinished(5000));
            const QList<QByteArray> zeilen = kind.readAllStandardOutput().split('\n');

            auto db = Datenbank::Oeffnen(pfad);
            QCOMPARE(IntegritaetsPruefung(db->Handle()), QStringLiteral("ok"));
            auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
            t->IndexSetzen(QStringLiteral("Laufnummer"));
            const auto da = [&](qint64 k) {
                t->Seek(k);
                return !t->NoMatch();
            };
            // The last piece is empty or a line cut short by the kill.
            std::vector<qint64> stapel;
            bool imStapel = false;
            for (int i = 0; i + 1 < zeilen.size(); ++i) {
                const QList<QByteArray> teile = zeilen[i].split(' ');
                QVERIFY2(teile[0] != "F", zeilen[i].constData());
                if (teile[0] == "N") {
                    neu.insert(teile[1].toLongLong());
                    ++geschrieben;
                } else if (teile[0] == "U") {
                    int& m = mindestens[teile[1].toLongLong()];
                    m = std::max(m, teile[2].toInt());
                    ++geschrieben;
                } else if (teile[0] == "A") {
                    stapel.clear();
                    imStapel = true;
                } else if (teile[0] == "b") {
                    stapel.push_back(teile[1].toLongLong());
                } else if (teile[0] == "T") {
                    neu.insert(stapel.begin(), stapel.end());
                    geschrieben += 3;
                    imStapel = false;
                }
            }
            if (imStapel) {
                // Killed inside a transaction: all of it or nothing, and
                // nothing before its last Update.
                int vorhanden = 0;
                for (qint64 k : stapel)
                    vorhanden += da(k);
                QVERIFY2(vorhanden == 0 || (vorhanden == 3 && stapel.size() == 3),
                         qPrintable(QStringLiteral("%1 von %2").arg(vorhanden).arg(stapel.size())));
            }
            for (qint64 k : neu)
                QVERIFY2(da(k), qPrintable(QString::number(k)));
            for (const auto& [k, wert] : mindestens) {
                QVERIFY(da(k));
                QVERIFY2(t->Wert(QStringLiteral("Definition")).toInt() >= wert,
                         qPrintable(QStringLiteral("%1: %2").arg(k).arg(wert)));
            }
        }
        qInfo("%d gemeldete Schreibvorgänge, %zu Karten", geschrieben, neu.size());
        QVERIFY(geschrieben > 50);
    }

    // Killed at any moment, a repair leaves the card file as it was or
    // repaired, and what it leaves beside it is removed by the next run.
    void abbruchBeimReparieren() {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("kartei.mdb"));
        GrosseKartei(pfad, 3000);
        qint64 seite;
        {
            auto db = Datenbank::Oeffnen(pfad);
            seite = SeiteVon(db->Handle(), "Merkwerk", "leaf");
        }
        SeiteZerstoeren(pfad, seite);
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray kaputt = f.readAll();
        f.close();
        const QByteArray kaputtSumme = Pruefsumme(pfad);

        QElapsedTimer uhr;
        uhr.start();
        Datenbank::Reparieren(pfad);
        const int dauer = int(uhr.elapsed());

        QRandomGenerator zufall(4711);
        int mitten = 0, reste = 0;
        for (int runde = 0; runde < 20; ++runde) {
            Schreiben(pfad, kaputt);
            bool abgebrochen = false;
            Abbrechen({"--kind-reparieren", pfad}, dauer, zufall, abgebrochen);
            mitten += abgebrochen;
            if (Dateien(ordner.path()).size() > 1) ++reste;

            if (Pruefsumme(pfad) != kaputtSumme) {
                auto db = Datenbank::Oeffnen(pfad);
                QCOMPARE(IntegritaetsPruefung(db->Handle()), QStringLiteral("ok"));
            }
            Datenbank::Reparieren(pfad);
            QCOMPARE(Dateien(ordner.path()), QStringList{"kartei.mdb"});
            auto db = Datenbank::Oeffnen(pfad);
            QCOMPARE(IntegritaetsPruefung(db->Handle()), QStringLiteral("ok"));
        }
        qInfo("Reparatur %d ms; 20 Abbrueche, %d mitten in der Arbeit, %d mit Resten, "
              "die der naechste Lauf entfernt hat",
              dauer, mitten, reste);
        QVERIFY(mitten >= 5);
    }

    // Killed at any moment, a compaction leaves no target or a complete
    // one, and never anything that keeps the next run from working.
    void abbruchBeimKomprimieren() {
        QTemporaryDir ordner;
        const QString quelle = ordner.filePath(QStringLiteral("kartei.mdb"));
        const QString ziel = ordner.filePath(QStringLiteral("karte1.mdb"));
        GrosseKartei(quelle, 3000);

        QElapsedTimer uhr;
        uhr.start();
        Datenbank::Komprimieren(quelle, ziel);
        const int dauer = int(uhr.elapsed());
        QFile::remove(ziel);

        QRandomGenerator zufall(815);
        int mitten = 0, reste = 0;
        for (int runde = 0; runde < 20; ++runde) {
            bool abgebrochen = false;
            Abbrechen({"--kind-komprimieren", quelle, ziel}, dauer, zufall, abgebrochen);
            mitten += abgebrochen;
            if (Dateien(ordner.path()).size() > (QFileInfo::exists(ziel) ? 2 : 1)) ++reste;

            // A kill after the target was complete can still leave the source's
            // unlocked lock file, which only the next opener takes over: the next
            // compaction runs in every round.
            QFile::remove(ziel);
            Datenbank::Komprimieren(quelle, ziel);
            QCOMPARE(Dateien(ordner.path()), (QStringList{"karte1.mdb", "kartei.mdb"}));
            {
                auto db = Datenbank::Oeffnen(ziel);
                QCOMPARE(IntegritaetsPruefung(db->Handle()), QStringLiteral("ok"));
                QCOMPARE(db->TabelleOeffnen(QStringLiteral("Merkwerk"))->RecordCount(), 3000L);
            }
            QVERIFY(QFile::remove(ziel));
        }
        qInfo("Komprimieren %d ms; 20 Abbrueche, %d mitten in der Arbeit, %d mit Resten, "
              "die der naechste Lauf entfernt hat",
              dauer, mitten, reste);
        QVERIFY(mitten >= 5);
    }
};

int main(int argc, char** argv) {
    if (argc >= 3 && (std::strcmp(argv[1], "--kind-reparieren") == 0 ||
                      std::strcmp(argv[1], "--kind-komprimieren") == 0)) {
        QStringList argumente;
        for (int i = 1; i < argc; ++i)
            argumente << QString::fromLocal8Bit(argv[i]);
        return KindWartung(argumente);
    }
    if (argc >= 4 && std::strcmp(argv[1], "--kind-schreiben") == 0)
        return KindSchreiben(QString::fromLocal8Bit(argv[2]), quint32(std::atoll(argv[3])));
    if (argc >= 3 && std::strcmp(argv[1], "--kind-oeffnen") == 0)
        return KindOeffnen(QString::fromLocal8Bit(argv[2]), false);
    if (argc >= 3 && std::strcmp(argv[1], "--kind-exklusiv") == 0)
        return KindOeffnen(QString::fromLocal8Bit(argv[2]), true);
    QCoreApplication app(argc, argv);
    TstDatenbankProzesse test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datenbank_prozesse.moc"
