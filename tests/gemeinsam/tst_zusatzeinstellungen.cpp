/*
 * Tests a settings store kept as one file in a given folder. Setzen stores values and Wert reads
 * them with their type. A new object on the same folder reads what an earlier one wrote. A missing
 * or damaged file must yield the default passed to Wert, and the next write must leave a readable
 * file again.
 */
#include "gemeinsam/zusatzeinstellungen.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestZusatzeinstellungen : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // What one run stores, the next run (a new object on the same folder)
    // reads back with its type; umlauts and lists survive.
    void naechsterStartLiestWerte() {
        QTemporaryDir ordner;
        {
            Zusatzeinstellungen e(ordner.path());
            e.Setzen(QStringLiteral("import/spalten"),
                     QStringList{QStringLiteral("Begriff"), QStringLiteral("Überschrift")});
            e.Setzen(QStringLiteral("lernplan/an"), true);
            e.Setzen(QStringLiteral("lernplan/behalten"), 0.85);
        }
        const Zusatzeinstellungen e(ordner.path());
        QCOMPARE(e.Wert(QStringLiteral("import/spalten")).toStringList(),
                 (QStringList{QStringLiteral("Begriff"), QStringLiteral("Überschrift")}));
        QCOMPARE(e.Wert(QStringLiteral("lernplan/an")).toBool(), true);
        QCOMPARE(e.Wert(QStringLiteral("lernplan/behalten")).toDouble(), 0.85);
        // The values must have gone through the file named by Dateiname in that folder.
        QVERIFY(QFile::exists(ordner.filePath(Zusatzeinstellungen::Dateiname)));
    }

    // No file or a damaged one: the defaults, and the next write gives a
    // readable file again.
    void fehlendeOderBeschaedigteDatei_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("fehlt") << QByteArray();
        // Raw bytes including a zero byte. The explicit length 8 keeps the literal from ending at
        // the first zero.
        QTest::newRow("Binärmüll") << QByteArray("\x00\xff[\x01=\n\x80\x81", 8);
        QTest::newRow("halbe Zeile") << QByteArray("[lernplan]\nan=");
    }
    void fehlendeOderBeschaedigteDatei() {
        QFETCH(QByteArray, inhalt);
        QTemporaryDir ordner;
        // The empty row leaves the folder without the file, which covers the missing-file case.
        if (!inhalt.isEmpty()) {
            QFile f(ordner.filePath(Zusatzeinstellungen::Dateiname));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(inhalt);
        }
        Zusatzeinstellungen e(ordner.path());
        // With no usable stored value, Wert returns the given default 5.
        QCOMPARE(e.Wert(QStringLiteral("raster/abstand"), 5).toInt(), 5);
        e.Setzen(QStringLiteral("raster/abstand"), 7);
        // A fresh object reads the file again, so getting 7 back proves the write replaced the
        // damaged content with something readable.
        QCOMPARE(Zusatzeinstellungen(ordner.path()).Wert(QStringLiteral("raster/abstand")).toInt(),
                 7);
    }
};

QTEST_GUILESS_MAIN(TestZusatzeinstellungen)
#include "tst_zusatzeinstellungen.moc"
