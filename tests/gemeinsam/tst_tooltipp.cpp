/*
 * Tests the tooltip helpers. TippText finds the tip text inside an object's tag string, TippSetzen
 * writes a tip into that tag, and Tag reads the tag back. TippPosition places a tip of a given
 * size next to the mouse pointer, kept inside one screen rectangle. Each data function feeds rows
 * to its slot through QFETCH.
 */
#include "gemeinsam/tooltipp.h"

#include <QTest>

class TestTooltipp : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void tippText_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("hatTipp");
        QTest::addColumn<QString>("text");
        QTest::newRow("Tipp") << "TT:[Vorige Karte (F3)]" << true << "Vorige Karte (F3)";
        // Without a closing bracket, the rest of the tag after the marker is taken as the text.
        QTest::newRow("ohne ]") << "TT:[Vorige Karte" << true << "Vorige Karte";
        QTest::newRow("leer") << "TT:[]" << true << "";
        QTest::newRow("kein Tag") << "" << false << "";
        QTest::newRow("anderer Tag") << "Drucken" << false << "";
        // The marker is case-sensitive: a lower-case tt:[ yields no tip at all.
        QTest::newRow("klein geschrieben") << "tt:[Drucken]" << false << "";
        // The marker may stand anywhere in the tag. The first TT:[ wins, and its text ends at the
        // first ] after it, so a ] before the marker does not count.
        QTest::newRow("mitten im Tag") << "x;TT:[Eins];y" << true << "Eins";
        QTest::newRow("erstes TT:[") << "TT:[Eins] TT:[Zwei]" << true << "Eins";
        QTest::newRow("erste ] dahinter") << "]TT:[Eins]Zwei]" << true << "Eins";
    }
    void tippText() {
        QFETCH(QString, tag);
        QFETCH(bool, hatTipp);
        QFETCH(QString, text);
        const std::optional<QString> t = TippText(tag);
        QCOMPARE(t.has_value(), hatTipp);
        // The text is compared only when a tip is expected, because dereferencing an empty
        // optional is not allowed.
        if (hatTipp) QCOMPARE(*t, text);
    }

    void tippSetzen() {
        QObject o;
        QCOMPARE(Tag(o), QString());
        TippSetzen(o, QStringLiteral("Drucken"));
        QCOMPARE(Tag(o), QStringLiteral("TT:[Drucken]"));
        QCOMPARE(TippText(Tag(o)).value_or(QString()), QStringLiteral("Drucken"));
    }

    // A tip of 100 by 20 pixels.
    void position_data() {
        QTest::addColumn<QRect>("bildschirm");
        QTest::addColumn<QPoint>("zeiger");
        QTest::addColumn<QPoint>("erwartet");
        const QRect s(0, 0, 1280, 1024);
        // Worked case: the tip sits 6 to the right of the pointer and 18 below it, so (100, 100)
        // gives (106, 118).
        QTest::newRow("frei") << s << QPoint(100, 100) << QPoint(106, 118);
        QTest::newRow("passt genau rechts") << s << QPoint(1174, 100) << QPoint(1180, 118);
        // The left edge is capped at screen right minus tip width, 1280 - 100 = 1180. The top is
        // capped the same way, at 1024 - 20 = 1004.
        QTest::newRow("rechter Rand") << s << QPoint(1250, 100) << QPoint(1180, 118);
        QTest::newRow("passt genau unten") << s << QPoint(100, 986) << QPoint(106, 1004);
        QTest::newRow("unterer Rand") << s << QPoint(100, 1000) << QPoint(106, 1004);
        QTest::newRow("Ecke") << s << QPoint(1279, 1023) << QPoint(1180, 1004);
        // The clamp uses this screen's own origin: 1280 + 1024 - 100 = 2204, and 768 - 20 = 748.
        QTest::newRow("zweiter Bildschirm")
            << QRect(1280, 0, 1024, 768) << QPoint(2250, 760) << QPoint(2204, 748);
    }
    void position() {
        QFETCH(QRect, bildschirm);
        QFETCH(QPoint, zeiger);
        QFETCH(QPoint, erwartet);
        QCOMPARE(TippPosition(zeiger, QSize(100, 20), bildschirm), erwartet);
    }
};

QTEST_GUILESS_MAIN(TestTooltipp)
#include "tst_tooltipp.moc"
