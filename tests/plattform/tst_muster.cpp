// The byte-wise match of ASCII patterns against the full, decoding one:
// both must give the same answer for every text.

#include "plattform/muster.h"

#include <QChar>
#include <QTest>

namespace {

std::u32string Punkte(const QString& s) {
    const QList<uint> p = s.toUcs4();
    return {p.begin(), p.end()};
}

} // namespace

class TestMuster : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void schnellGleichVoll_data() {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("passt");
        const auto u = [](const char* s) { return QByteArray(s); };
        QTest::newRow("teil") << "*quell*" << u("Das QUELLwasser") << true;
        QTest::newRow("teil fehlt") << "*quell*" << u("Das Wasser") << false;
        QTest::newRow("nach umlauten") << "*gross*" << u("Größe über grosse") << true;
        QTest::newRow("umlaut ist kein buchstabe") << "gr*e" << u("GRÖßE") << true;
        QTest::newRow("anfang") << "haus*" << u("Haustür") << true;
        QTest::newRow("ende") << "*tur" << u("Haustür") << false;
        QTest::newRow("raute") << "*##" << u("Straße 12") << true;
        QTest::newRow("raute kein ziffernbyte") << "a#" << u("a\xc2\xb2") << false;
        QTest::newRow("zurueckgehen") << "*abc*abd"
                                      << u("abcabc\xe2\x80\x93"
                                           "abd")
                                      << true;
        QTest::newRow("ungueltiges utf8") << "*a*b"
                                          << u("\xc5"
                                               "a\xff"
                                               "b")
                                          << true;
        QTest::newRow("ueberlanges a") << "*a*" << u("x\xc1\x81y") << false;
        QTest::newRow("gedankenstrich") << "*k*" << u("\xe2\x80\x93 Kette") << true;
        // Characters beyond ASCII that fold to an ASCII letter.
        QTest::newRow("langes s") << "*s*" << u("Wa\xc5\xbf") << true;
        QTest::newRow("kelvin") << "*k*" << u("10 \xe2\x84\xaa") << true;
        QTest::newRow("kelvin anfang") << "k" << u("\xe2\x84\xaa") << true;
        QTest::newRow("langes s fehlt") << "*t*" << u("Wa\xc5\xbf") << false;
        QTest::newRow("langes s, muster ohne s") << "*a*x"
                                                 << u("\xc5\xbf"
                                                      "Ax")
                                                 << true;
        // The first place of a letter is found in either case.
        QTest::newRow("gross vor klein") << "*qu" << u("aQUqx") << false;
        QTest::newRow("gross vor klein passt") << "*qu*" << u("aQUqx") << true;
        QTest::newRow("klein vor gross") << "*ab" << u("aAB") << true;
    }

    void schnellGleichVoll() {
        QFETCH(QString, muster);
        QFETCH(QByteArray, text);
        QFETCH(bool, passt);
        const Muster m(Punkte(muster));
        QCOMPARE(m.PasstUtf8({text.constData(), size_t(text.size())}), passt);
        // The decoding match on the same text as a whole string.
        QCOMPARE(m.Passt(QString::fromUtf8(text)), passt);
    }

    // The byte-wise match knows the characters that fold to ASCII by name;
    // a newer Unicode table must not add one unseen.
    void faltenZuAsciiVollstaendig() {
        std::vector<char32_t> gefunden;
        for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF) continue;
            if (QChar::toCaseFolded(c) < 0x80) gefunden.push_back(c);
        }
        QCOMPARE(gefunden,
                 std::vector<char32_t>(std::begin(kFaltenZuAscii), std::end(kFaltenZuAscii)));
    }
};

QTEST_GUILESS_MAIN(TestMuster)
#include "tst_muster.moc"
