// TextRTF of the rich-text field, read and written, on a definition of
// 32000 characters whose format changes every 10 characters, in a field
// shown at the size of the definition box.

#include "plattform/richtextfeld.h"
#include "plattform/rtfformat.h"
#include "plattform/rtfleser.h"
#include "plattform/rtfschreiber.h"

#include <QTest>

namespace {

// 3,200 runs of 10 characters each, so every format below changes 3,200 times.
constexpr int Zeichen = 32000;
constexpr int Lauflaenge = 10;

// Each run's format is set at the end of the text before its characters go in: font cycles through
// 3 names, size through 4 to 30, bold on odd runs, italic every 3rd, underline every 5th, and
// raised 50 or lowered 30 on two of every seven runs.
void Fuellen(Richtextfeld& f) {
    static const char* const schriften[] = {"Arial", "Times New Roman", "Courier New"};
    const QString satz = QStringLiteral("Grün ist {die} Wiese\\ und € α ");
    f.setText(QString());
    QString text;
    for (int i = 0; i < Zeichen / Lauflaenge; ++i) {
        // With the caret at the end, the formats set next apply to the run inserted after them.
        f.setSelStart(f.text().size());
        f.setSelFontName(QString::fromLatin1(schriften[i % 3]));
        f.setSelFontSize(4 + i % 27);
        f.setSelBold(i % 2);
        f.setSelItalic(i % 3 == 0);
        f.setSelUnderline(i % 5 == 0);
        f.setSelCharOffset(i % 7 == 0 ? 50 : i % 7 == 1 ? -30 : 0);
        f.setSelColor(richtext::Farbwert(richtext::kFarbliste[i % 16]));
        text.clear();
        for (int k = 0; k < Lauflaenge; ++k)
            text += satz[(i * Lauflaenge + k) % satz.size()];
        // A paragraph end every 400 characters.
        if (i % 40 == 39) text[Lauflaenge - 1] = u'\n';
        f.insertPlainText(text);
    }
}

} // namespace

class BenchRichtextfeld : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() {
        m_feld.resize(320, 200);
        m_feld.show();
        Fuellen(m_feld);
        // m_rtf becomes the reference that every benchmark below must reproduce exactly, so each
        // timing also checks the round trip.
        QCOMPARE(m_feld.text().size() - (m_feld.document()->blockCount() - 1), Zeichen);
        m_rtf = m_feld.textRTF();
        qInfo("RTF: %lld characters", static_cast<long long>(m_rtf.size()));
    }

    void textRtfLesen() {
        QString rtf;
        QBENCHMARK {
            rtf = m_feld.textRTF();
        }
        QCOMPARE(rtf, m_rtf);
    }

    void textRtfSchreiben() {
        Richtextfeld ziel(1);
        ziel.resize(320, 200);
        ziel.show();
        QBENCHMARK {
            ziel.setTextRTF(m_rtf);
        }
        QCOMPARE(ziel.textRTF(), m_rtf);
    }

    // The same without a widget: what reader and writer cost without the
    // field's layout.
    void dokumentLesen() {
        // The field's default font is copied so that reading into a bare document and writing it
        // back can give m_rtf again.
        QTextDocument dok;
        dok.setDefaultFont(m_feld.document()->defaultFont());
        QBENCHMARK {
            richtext::RTFLesen(m_rtf, dok);
        }
        QCOMPARE(richtext::RTFSchreiben(dok), m_rtf);
    }

    void dokumentSchreiben() {
        QString rtf;
        QBENCHMARK {
            rtf = richtext::RTFSchreiben(*m_feld.document());
        }
        QCOMPARE(rtf, m_rtf);
    }

  private:
    Richtextfeld m_feld{0};
    QString m_rtf;
};

QTEST_MAIN(BenchRichtextfeld)
#include "bench_richtextfeld.moc"
