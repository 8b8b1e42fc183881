// The compaction tool's window: its controls, the flow behind "Start" and
// "Abbrechen", the path on the command line, and a card file the card
// program holds open.

#include "fensterlauf.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/twips.h"
#include "karteiinhalt.h"
#include "merkwerk/kartei.h"
#include "plattform/qtdialoge.h"
#include "testsupport/testdienste.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

using namespace karteiinhalt;

namespace {

// Whether a process holds a flock, read from the kernel's list of locks:
// asking by trying the lock could take it from under a starting program.
bool HaeltSperre(qint64 pid) {
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& zeile : locks.readAll().split('\n')) {
        const QList<QByteArray> teile = zeile.simplified().split(' ');
        if (teile.size() > 4 && teile[1] == "FLOCK" && teile[4].toLongLong() == pid) return true;
    }
    return false;
}

} // namespace

class TstFrmDatenbank : public QObject {
    Q_OBJECT

    QTemporaryDir m_vorlagen;
    QString m_kartei; // 300 cards, a third deleted

    QString Kopie(const QTemporaryDir& dir, const QString& name = QStringLiteral("kartei.mdb")) {
        const QString pfad = dir.filePath(name);
        QFile::copy(m_kartei, pfad);
        return pfad;
    }

  private slots:
    void initTestCase() {
        m_kartei = m_vorlagen.filePath(QStringLiteral("vorlage.mdb"));
        KarteiMitLueckenAnlegen(m_kartei, 300);
    }

    void fenster() {
        Fensterlauf l;
        frmDatenbank& f = l.f;
        QCOMPARE(f.windowTitle(), QStringLiteral("Datenbank reorganisieren"));
        QCOMPARE(f.size(), QSize(TwipsNachPixel(4995, &f), TwipsNachPixel(945, &f)));
        QCOMPARE(f.Label1->text(), QStringLiteral("Name der Datenbank (inkl. Pfad)"));
        QCOMPARE(f.txtDatenbank->text(), QString());
        QCOMPARE(f.cmdStart->text(), QStringLiteral("Start"));
        QCOMPARE(f.cmdAbbrechen->text(), QStringLiteral("Abbrechen"));
        for (const char* name : {"Label1", "txtDatenbank", "cmdStart", "cmdAbbrechen"}) {
            QWidget* w = f.findChild<QWidget*>(QString::fromLatin1(name));
            QVERIFY2(w && f.rect().contains(w->geometry()), name);
        }
        // The caption fits its place; the box stands right of it, the
        // buttons below, "Abbrechen" on the right.
        QVERIFY(f.Label1->fontMetrics().horizontalAdvance(f.Label1->text()) <= f.Label1->width());
        QVERIFY(f.txtDatenbank->x() >= f.Label1->geometry().right());
        QVERIFY(f.cmdStart->y() >= f.txtDatenbank->geometry().bottom());
        QCOMPARE(f.cmdAbbrechen->y(), f.cmdStart->y());
        QVERIFY(f.cmdAbbrechen->x() > f.cmdStart->geometry().right());
        QVERIFY(f.cmdStart->isDefault());
    }

    // Start with an empty box does nothing; the window stays as it was.
    void leererPfad_data() {
        QTest::addColumn<QString>("pfad");
        QTest::newRow("leer") << "";
        QTest::newRow("nur Leerzeichen") << "   ";
    }
    void leererPfad() {
        QFETCH(QString, pfad);
        Fensterlauf l;
        l.Starten(pfad);
        QTest::keyClick(l.f.txtDatenbank, Qt::Key_Return);
        QVERIFY(l.dialoge.texte().isEmpty());
        QVERIFY(!l.ende);
        QCOMPARE(l.f.windowTitle(), QStringLiteral("Datenbank reorganisieren"));
        QVERIFY(l.f.cmdStart->isEnabled());
    }

    // "Abbrechen", Escape and the window's close button end at once, and
    // the file in the box stays untouched.
    void abbrechen_data() {
        QTest::addColumn<int>("weg");
        QTest::newRow("Knopf") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("Fenster schliessen") << 2;
    }
    void abbrechen() {
        QFETCH(int, weg);
        QTemporaryDir dir;
        const QString pfad = Kopie(dir);
        const QByteArray vorher = Lesen(pfad);
        Fensterlauf l;
        l.f.txtDatenbank->setText(pfad);
        if (weg == 0) QTest::mouseClick(l.f.cmdAbbrechen, Qt::LeftButton);
        if (weg == 1) QTest::keyClick(l.f.txtDatenbank, Qt::Key_Escape);
        if (weg == 2) l.f.close();
        QCOMPARE(l.ende, std::optional<int>(0));
        QVERIFY(l.dialoge.texte().isEmpty());
        QCOMPARE(Lesen(pfad), vorher);
        QCOMPARE(Ordner(dir.path()), QStringList{QStringLiteral("kartei.mdb")});
    }

    // The whole run through the window, by the keyboard: the caption while
    // it works, the one message with the program's title, then the end.
    void startErfolg() {
        QTemporaryDir dir;
        const QString pfad = Kopie(dir);
        const QStringList inhalt = Inhalt(pfad);
        const qint64 groesse = QFileInfo(pfad).size();
        Fensterlauf l;
        QTest::keyClicks(l.f.txtDatenbank, pfad);
        QTest::keyClick(l.f.txtDatenbank, Qt::Key_Return);
        QCOMPARE(l.dialoge.texte(), QStringList{Erfolgsmeldung});
        QCOMPARE(l.dialoge.eintraege()[0].titel, QString());
        QVERIFY(l.dialoge.eintraege()[0].knoepfe == Knoepfe::OK);
        QCOMPARE(l.dialoge.fensterTitel,
                 QStringList{QStringLiteral("Reorganisation in Arbeit...")});
        QCOMPARE(l.ende, std::optional<int>(0));
        QCOMPARE(Inhalt(pfad), inhalt);
        QVERIFY(QFileInfo(pfad).size() < groesse);
        QCOMPARE(Ordner(dir.path()), QStringList{QStringLiteral("kartei.mdb")});
    }

    // A damaged file: the repair keeps the original under a name of its
    // own, and the message says where; the user's own backup stays.
    void startBeschaedigt() {
        QTemporaryDir dir;
        const QString pfad = Kopie(dir);
        SeiteNullen(pfad);
        const QByteArray beschaedigt = Lesen(pfad);
        Schreiben(pfad + QStringLiteral(".bak"), "eigene Sicherung");
        Fensterlauf l;
        l.Starten(pfad);
        const QString bak = l.f.ergebnis.sicherung;
        QVERIFY(!bak.isEmpty());
        QCOMPARE(l.dialoge.texte(), QStringList{Erfolgsmeldung + Sicherungshinweis(bak)});
        QCOMPARE(l.ende, std::optional<int>(0));
        QCOMPARE(Lesen(bak), beschaedigt);
        QCOMPARE(Lesen(pfad + QStringLiteral(".bak")), QByteArray("eigene Sicherung"));
        QCOMPARE(Ordner(dir.path()),
                 (QStringList{QStringLiteral("kartei.mdb"), QFileInfo(bak).fileName(),
                              QStringLiteral("kartei.mdb.bak")}));
    }

    void startFehler_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt"); // empty: no file
        QTest::newRow("Datei fehlt") << "kartei.mdb" << QByteArray();
        QTest::newRow("keine Datenbank") << "kartei.mdb" << QByteArray("Nur Text.\n");
        QTest::newRow("Name ohne Punkt") << "kartei" << QByteArray("Nur Text.\n");
    }
    void startFehler() {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(name);
        if (!inhalt.isEmpty()) Schreiben(pfad, inhalt);
        const QStringList ordner = Ordner(dir.path());
        Fensterlauf l;
        l.Starten(pfad);
        QCOMPARE(l.dialoge.texte(), QStringList{Fehlermeldung});
        QCOMPARE(l.ende, std::optional<int>(1));
        QCOMPARE(Lesen(pfad), inhalt);
        QCOMPARE(Ordner(dir.path()), ordner);
    }

    // A card file the card program has open is refused before anything is
    // written, and a second card program gets the locked path (the error
    // handler's message with 3050, nothing else).
    void vonMerkwerkGeoeffnet() {
        QTemporaryDir dir;
        const QString pfad = Kopie(dir, QStringLiteral("merkwerk.mdb"));
        QProcess merkwerk;
        merkwerk.setWorkingDirectory(dir.path());
        merkwerk.start(QStringLiteral(MERKWERK_PROGRAMM), {});
        QVERIFY(merkwerk.waitForStarted(5000));
        const QDeadlineTimer frist(20000);
        while (!HaeltSperre(merkwerk.processId()) && !frist.hasExpired())
            QTest::qWait(20);
        QVERIFY2(HaeltSperre(merkwerk.processId()), "merkwerk did not open its card file");
        const QByteArray vorher = Lesen(pfad);

        {
            Fensterlauf l;
            l.Starten(pfad);
            QCOMPARE(l.dialoge.texte(), QStringList{Fehlermeldung});
            QCOMPARE(l.ende, std::optional<int>(1));
        }
        QCOMPARE(Lesen(pfad), vorher);
        // No backup and no compacted copy beside it, only the lock.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("merkwerk.mdb.*")}),
                 QStringList{QStringLiteral("merkwerk.mdb.sperre")});

        TestDienste t;
        t.dialoge.Antwort(Knopf::Ignorieren);
        KarteiZustand k;
        k.programmordner = OrdnerNormalisieren(dir.path());
        QVERIFY(!KarteiOeffnen(k, pfad));
        QCOMPARE(t.dialoge.texte().size(), 1);
        QVERIFY2(t.dialoge.texte()[0].endsWith(QStringLiteral(" (3050)")),
                 qPrintable(t.dialoge.texte()[0]));

        merkwerk.kill();
        QVERIFY(merkwerk.waitForFinished(5000));
        QCOMPARE(Lesen(pfad), vorher);
    }

    // The path on the command line stands in the box; nothing starts until
    // "Start": the program waits, and the file and its folder stay as they
    // were.
    void befehlszeile() {
        QTemporaryDir dir;
        const QString pfad = Kopie(dir);
        const QByteArray vorher = Lesen(pfad);
        QProcess programm;
        programm.start(QStringLiteral(DBKOMPAKT_PROGRAMM), {pfad});
        QVERIFY(programm.waitForStarted(5000));
        QVERIFY(!programm.waitForFinished(1500));
        QCOMPARE(Lesen(pfad), vorher);
        QCOMPARE(Ordner(dir.path()), QStringList{QStringLiteral("kartei.mdb")});
        programm.kill();
        QVERIFY(programm.waitForFinished(5000));
    }

    // With the real message boxes, as on a desktop (run it under xcb to see
    // focus and activation): type the path, press Enter for "Start", the
    // success box comes up active with its text and is answered by Enter,
    // then the program ends.
    void echteMeldung() {
        QTemporaryDir dir;
        const QString pfad = Kopie(dir);
        const QStringList inhalt = Inhalt(pfad);
        QtDialoge dialoge(QStringLiteral("Datenbank reorganisieren"));
        std::optional<int> ende;
        frmDatenbank f(dialoge, [&](int code) { ende = code; });
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(QApplication::focusWidget(), f.txtDatenbank);
        QTest::keyClicks(QApplication::focusWidget(), pfad);

        QString text, titel;
        bool aktiv = false;
        QTimer beantworten;
        connect(&beantworten, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            beantworten.stop();
            text = box->text();
            titel = box->windowTitle();
            aktiv = QTest::qWaitForWindowActive(box);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box,
                            Qt::Key_Return);
        });
        beantworten.start(20);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(text, Erfolgsmeldung);
        QCOMPARE(titel, QStringLiteral("Datenbank reorganisieren"));
        QVERIFY(aktiv);
        QCOMPARE(ende, std::optional<int>(0));
        QCOMPARE(Inhalt(pfad), inhalt);
    }
};

QTEST_MAIN(TstFrmDatenbank)
#include "tst_frmdatenbank.moc"
