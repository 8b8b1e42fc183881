#include "merkwerk/aufbau.h"
#include "merkwerk/frmmain.h"
#include "merkwerk/frmmessages.h"
#include "merkwerk/kartei.h"
#include "merkwerk/programm.h"
#include "testsupport/testdienste.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {
void Schreiben(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString Text(QWidget* w, const char* name) {
    auto* l = w->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<fehlt>");
}

// One program run in a folder of its own.
struct Lauf {
    TestDienste t;
    QTemporaryDir dir;
    Programm p;
    frmMessages meldungen;
    std::unique_ptr<frmMain> fenster = HauptfensterAufbauen(p, meldungen);
    frmMain& haupt = *fenster;
    bool Starten() { return haupt.Starten(dir.path()); }
};
} // namespace

class TestStart : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void ersterStartImLeerenOrdner() {
        Lauf l;
        QVERIFY(l.Starten());
        QVERIFY(QFile::exists(l.dir.filePath(QStringLiteral("merkwerk.mdb"))));
        QVERIFY(l.t.dialoge.texte().isEmpty());
        QVERIFY(l.haupt.isVisible());
        QVERIFY(!l.meldungen.isVisible());
        QCOMPARE(Text(&l.haupt, "lblAnzahl"), QStringLiteral("Keine Karten vorhanden!"));
        QCOMPARE(Text(&l.haupt, "lblDatenbank"), QStringLiteral("merkwerk.mdb"));
        QVERIFY(l.p.kartei.offen());
    }

    // Only the first line counts; an empty one means the default card file.
    void leereErsteZeile() {
        Lauf l;
        Schreiben(l.dir.filePath(QStringLiteral("merkwerk.dat")), "\r\nanders.mdb\r\n");
        QVERIFY(l.Starten());
        QCOMPARE(l.p.kartei.name, QStringLiteral("merkwerk.mdb"));
        QVERIFY(!QFile::exists(l.dir.filePath(QStringLiteral("anders.mdb"))));
    }

    void einstellungNenntFehlendeDatei_data() {
        QTest::addColumn<bool>("ja");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }
    void einstellungNenntFehlendeDatei() {
        QFETCH(bool, ja);
        Lauf l;
        Schreiben(l.dir.filePath(QStringLiteral("merkwerk.dat")), "Fehlt.mdb\r\n");
        l.t.dialoge.Antwort(ja ? Knopf::Ja : Knopf::Nein);
        QCOMPARE(l.Starten(), ja);
        QCOMPARE(
            l.t.dialoge.texte(),
            QStringList(QStringLiteral("Datenbank nicht vorhanden! Standarddatenbank verwenden?")));
        QCOMPARE(QFile::exists(l.dir.filePath(QStringLiteral("merkwerk.mdb"))), ja);
    }

    void einstellungNenntAndereKartei() {
        Lauf l;
        QTemporaryDir woanders;
        const QString pfad = woanders.filePath(QStringLiteral("Latein.mdb"));
        QVERIFY(KarteiErstellen(pfad));
        Schreiben(l.dir.filePath(QStringLiteral("merkwerk.dat")), pfad.toUtf8() + "\r\n");
        QVERIFY(l.Starten());
        QCOMPARE(Text(&l.haupt, "lblDatenbank"), pfad);
        QVERIFY(!QFile::exists(l.dir.filePath(QStringLiteral("merkwerk.mdb"))));
    }

    void keineKarteiEndetDenStart() {
        Lauf l;
        Schreiben(l.dir.filePath(QStringLiteral("merkwerk.mdb")), "keine Datenbank");
        l.t.dialoge.Antwort(Knopf::Ignorieren);
        QVERIFY(!l.Starten());
        QCOMPARE(
            l.t.dialoge.texte().last(),
            QStringLiteral("Gewählte Datei ist keine Merkwerk-Datenbank oder Datenbank defekt!"));
    }

    void beendenFragtZuerst() {
        Lauf l;
        QVERIFY(l.Starten());
        l.t.dialoge.Antwort(Knopf::Nein);
        QVERIFY(!l.haupt.close());
        QVERIFY(l.p.kartei.offen());
        l.t.dialoge.Antwort(Knopf::Ja);
        QVERIFY(l.haupt.close());
        QVERIFY(!l.p.kartei.offen());
        QCOMPARE(l.t.dialoge.texte(), QStringList(2, QStringLiteral("Programm beenden?")));
        QCOMPARE(l.t.dialoge.eintraege()[0].symbol, Symbol::Keins);
    }
};

QTEST_MAIN(TestStart)
#include "tst_start.moc"
