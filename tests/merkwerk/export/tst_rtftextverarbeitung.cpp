// The RTF export opened in a real word processor: LibreOffice Writer,
// headless, turns the document of the sample cards into plain text, a PDF
// and HTML. Text and PDF hold the terms, definitions and card lines in tree
// order, and none of the document's control words leaks into the text; the
// HTML shows the heading styles Writer took. The setup script installs
// Writer when it is missing; it needs root (or sudo).

#include "exportlauf.h"
#include "testsupport/prozess.h"

#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace {

// The pieces of the sample cards as a reader sees them, in tree order.
QStringList Erwartet(const QString& ordner) {
    return {
        QStringLiteral("Gewässer"),
        QStringLiteral("Stehende und fließende Gewässer"),
        QStringLiteral("Nr: 1 (03.05.24); Quelle: Lexikon {Band 2}; siehe: Meer"),
        QStringLiteral("Fluss"),
        QStringLiteral("Fließt ins Meer."),
        QStringLiteral("Zweiter Absatz\tmit Tab."),
        QStringLiteral("Nr: 2"),
        QStringLiteral("Quelle"),
        QStringLiteral("Grafikdatei:[") + ordner + QStringLiteral("/expo1.bmp]"),
        QStringLiteral("Nr: 3"),
        QStringLiteral("Mündung"),
        QStringLiteral("Meer"),
        QStringLiteral("Salz {und} Wasser \\ mehr"),
        QStringLiteral("Nr: 5 (02.01.25)"),
        QStringLiteral("Tiefsee"),
        QStringLiteral("Dunkel."),
        QStringLiteral("Nr: 6; Quelle: Atlas; siehe: Meer"),
    };
}

// Empty when every piece is found behind the one before; else what failed.
QString Reihenfolge(const QString& text, const QStringList& teile) {
    qsizetype pos = 0;
    for (const QString& teil : teile) {
        const qsizetype fund = text.indexOf(teil, pos);
        if (fund < 0) return QStringLiteral("not found after %1: %2").arg(pos).arg(teil);
        pos = fund + teil.size();
    }
    return {};
}

} // namespace

class TestRtfTextverarbeitung : public QObject {
    Q_OBJECT
    QString m_soffice;
    QTemporaryDir m_arbeit;
    std::unique_ptr<Exportlauf> m_lauf;
    QString m_dokument;

    // Converts the document with Writer; gives the new file's path.
    QString Umwandeln(const QString& filter, const QString& endung) {
        const QString aus = m_arbeit.filePath(QStringLiteral("aus"));
        const Ausgang a = Ausfuehren(
            m_soffice,
            {QStringLiteral("-env:UserInstallation=") +
                 QUrl::fromLocalFile(m_arbeit.filePath(QStringLiteral("profil"))).toString(),
             QStringLiteral("--headless"), QStringLiteral("--norestore"),
             QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), aus, m_dokument},
            5 * 60 * 1000);
        const QString datei = aus + QStringLiteral("/export.") + endung;
        if (a.code != 0 || !QFileInfo::exists(datei)) {
            qWarning("%s", qPrintable(a.ausgabe));
            return {};
        }
        return datei;
    }

  private Q_SLOTS:
    void initTestCase() {
        const Ausgang a = Ausfuehren(
            QStringLiteral("bash"),
            {QStringLiteral(QUELLORDNER) + QStringLiteral("/werkzeuge/libreoffice_einrichten.sh")},
            25 * 60 * 1000);
        QVERIFY2(a.code == 0, qPrintable(a.ausgabe));
        const QStringList zeilen = a.ausgabe.trimmed().split(QLatin1Char('\n'));
        QVERIFY2(zeilen.last().startsWith(QStringLiteral("SOFFICE=")), qPrintable(a.ausgabe));
        m_soffice = zeilen.last().mid(8).trimmed();

        m_lauf = std::make_unique<Exportlauf>(Beispielkarten(), [](Exportlauf& x) {
            DateiSchreiben(x.pfad(QStringLiteral("grafiken/quelle.bmp")), "BM");
        });
        QVERIFY(!m_lauf->Exportieren().isEmpty());
        m_dokument = m_lauf->pfad(QStringLiteral("export.rtf"));
    }

    void alsText() {
        const QString datei =
            Umwandeln(QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"));
        QVERIFY(!datei.isEmpty());
        const QString text = QString::fromUtf8(DateiLesen(datei));
        const QString fehler = Reihenfolge(text, Erwartet(m_lauf->dir.path()));
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler + QStringLiteral("\n") + text));
        for (const char* wort : {"\\plain", "\\par", "fs36", "Arial", "heading"})
            QVERIFY2(!text.contains(QLatin1String(wort)), qPrintable(text));
        // Written in the heading style, a term stands as a paragraph of its own.
        QVERIFY2(text.contains(QStringLiteral("\nMündung")), qPrintable(text));
    }

    // The PDF of the document: the same order, and the footer on the page.
    void alsPdf() {
        const QString datei = Umwandeln(QStringLiteral("pdf"), QStringLiteral("pdf"));
        QVERIFY(!datei.isEmpty());
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(60000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QStringList teile = Erwartet(m_lauf->dir.path());
        // The picture line is long enough to wrap on the page.
        teile.removeIf([](const QString& t) { return t.startsWith(QLatin1String("Grafikdatei")); });
        teile.replace(teile.indexOf(QStringLiteral("Zweiter Absatz\tmit Tab.")),
                      QStringLiteral("Zweiter Absatz"));
        const QString fehler = Reihenfolge(text, teile);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler + QStringLiteral("\n") + text));
        QVERIFY2(text.contains(QStringLiteral("Merkwerk 1.0 - Seite 1 - Datum: 07.03.2025")),
                 qPrintable(text));
    }

    // As HTML, Writer tells the paragraph styles it took: the terms of
    // levels 1, 2, 3, 3 and 1 are headings of those levels, the card lines
    // stand right-aligned.
    void alsHtml() {
        const QString datei = Umwandeln(QStringLiteral("html"), QStringLiteral("html"));
        QVERIFY(!datei.isEmpty());
        const QString html = QString::fromUtf8(DateiLesen(datei));
        QStringList ueberschriften;
        static const QRegularExpression h(QStringLiteral("<(h[1-9])[ >]"));
        for (auto it = h.globalMatch(html); it.hasNext();)
            ueberschriften << it.next().captured(1);
        QCOMPARE(ueberschriften, (QStringList{"h1", "h2", "h3", "h3", "h1"}));
        QCOMPARE(html.count(QStringLiteral("align=\"right\"")), 5);
    }
};

QTEST_GUILESS_MAIN(TestRtfTextverarbeitung)
#include "tst_rtftextverarbeitung.moc"
