#include "gemeinsam/programmordner.h"
#include "gemeinsam/uebersetzung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestProgrammordner : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Only a program installed beside its menu entry moves to ~/Merkwerk;
    // one run from the build folder or start.sh keeps its working folder.
    void ordnerBestimmen_data() {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<bool>("menueintrag");
        QTest::addColumn<QString>("heim");
        QTest::addColumn<bool>("installiert");
        QTest::newRow("installiert") << "usr/bin" << true << "heim" << true;
        QTest::newRow("bin ohne Menüeintrag") << "usr/bin" << false << "heim" << false;
        QTest::newRow("Bauordner") << "build/merkwerk" << true << "heim" << false;
        QTest::newRow("ohne Heimordner") << "usr/bin" << true << "" << false;
    }
    void ordnerBestimmen() {
        QFETCH(QString, programm);
        QFETCH(bool, menueintrag);
        QFETCH(QString, heim);
        QFETCH(bool, installiert);
        QTemporaryDir wurzel;
        QDir w(wurzel.path());
        QVERIFY(w.mkpath(programm));
        const QString programmverzeichnis = w.filePath(programm);
        if (menueintrag) {
            QVERIFY(w.mkpath(programm + QStringLiteral("/../share/applications")));
            QFile eintrag(
                w.filePath(programm + QStringLiteral("/../share/applications/merkwerk.desktop")));
            QVERIFY(eintrag.open(QIODevice::WriteOnly));
        }
        const QString heimPfad = heim.isEmpty() ? QString() : w.filePath(heim);
        const QString arbeit = w.filePath(QStringLiteral("arbeit"));
        QCOMPARE(ProgrammordnerBestimmen(programmverzeichnis, arbeit, heimPfad),
                 installiert ? w.filePath(QStringLiteral("heim/Merkwerk")) : arbeit);
    }

    // The German texts of Qt's own dialogs come from the installed
    // translations; without them the buttons of the print dialog stay English.
    void qtDialogeDeutsch() {
        QVERIFY(QtUebersetzungLaden(*QCoreApplication::instance()));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Abbrechen"));
        QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Drucken"));
    }
};

QTEST_GUILESS_MAIN(TestProgrammordner)
#include "tst_programmordner.moc"
