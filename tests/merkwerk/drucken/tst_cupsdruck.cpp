// End to end through a real print queue: CUPS with the cups-pdf queue as
// the machine's default printer. The setup script installs and starts what
// is missing; it needs root (or sudo).

#include "druckdialog.h"
#include "drucklauf.h"
#include "testsupport/prozess.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace {

// The job's PDF, once the queue is empty and cups-pdf has left a file
// that was not there before; a minute is plenty for one small job.
// Empty (with what the queues say) when none came.
QString Ausgabe(const QString& ordner, const QString& warteschlange, const QDateTime& beginn,
                const QStringList& vorher) {
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 90000) {
        const bool leer =
            Ausfuehren(QStringLiteral("lpstat"), {QStringLiteral("-o"), warteschlange}, 30000)
                .ausgabe.trimmed()
                .isEmpty();
        for (const QFileInfo& f :
             QDir(ordner).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time)) {
            if (leer && (!vorher.contains(f.fileName()) || f.lastModified() >= beginn))
                return f.absoluteFilePath();
        }
        QThread::msleep(500);
    }
    qWarning("%s", qPrintable(Ausfuehren(QStringLiteral("lpstat"),
                                         {QStringLiteral("-W"), QStringLiteral("all"),
                                          QStringLiteral("-o")},
                                         30000)
                                  .ausgabe));
    return {};
}

} // namespace

class TestCupsdruck : public QObject {
    Q_OBJECT
    QString m_ausgabe; // where cups-pdf writes this user's jobs

  private Q_SLOTS:
    void initTestCase() {
        const Ausgang a = Ausfuehren(
            QStringLiteral("bash"),
            {QStringLiteral(QUELLORDNER) + QStringLiteral("/werkzeuge/cups_einrichten.sh")},
            15 * 60 * 1000);
        QVERIFY2(a.code == 0, qPrintable(a.ausgabe));
        const QStringList zeilen = a.ausgabe.trimmed().split(QLatin1Char('\n'));
        QVERIFY2(zeilen.last().startsWith(QStringLiteral("AUSGABE=")), qPrintable(a.ausgabe));
        m_ausgabe = zeilen.last().mid(8).trimmed();
        const Ausgang standard =
            Ausfuehren(QStringLiteral("lpstat"), {QStringLiteral("-d")}, 30000);
        QVERIFY2(standard.ausgabe.contains(QStringLiteral("system default destination: PDF")),
                 qPrintable(standard.ausgabe));
    }

    // The default front-side report for a small card file, printed through
    // the card program's own path on the default printer: the queue's PDF
    // holds every card's term and number, and no fallback PDF is written.
    void vorderseiteAufDemStandarddrucker() {
        const QDateTime beginn = QDateTime::currentDateTime().addSecs(-2);
        const QStringList vorher =
            QDir(m_ausgabe).entryList({QStringLiteral("*.pdf")}, QDir::Files);

        Drucklauf l(FlacheKarten(5));
        QVERIFY(l.DruckStarten(false));
        l.anzeigen();
        l.reportWaehlen(1);
        QCOMPARE(l.druck->report().name, QStringLiteral("Vorderseite"));
        l.drucken(Druckauswahl::Alle);
        QCOMPARE(l.t.dialoge.texte(), QStringList());
        QVERIFY(QDir(l.dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
        QVERIFY(l.lst()->isEnabled());

        const QString datei = Ausgabe(m_ausgabe, QStringLiteral("PDF"), beginn, vorher);
        QVERIFY(!datei.isEmpty());
        // A file that fails the check stays for a look.
        const QString text = PdfText(datei);
        for (int n = 1; n <= 5; ++n) {
            QVERIFY2(text.contains(QStringLiteral("Karte %1").arg(n)),
                     qPrintable(datei + "\n" + text));
            QVERIFY2(text.contains(Kartennummer(n)), qPrintable(datei + "\n" + text));
        }
        QFile::remove(datei);
    }

    // "Drucker..." picks the second queue in the system's print dialog: the
    // run goes there, not to the default printer.
    void gewaehlteWarteschlange() {
        const QDateTime beginn = QDateTime::currentDateTime().addSecs(-2);
        const QStringList vorher =
            QDir(m_ausgabe).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        const int fertigVorher = Ausfuehren(QStringLiteral("lpstat"),
                                            {QStringLiteral("-W"), QStringLiteral("completed"),
                                             QStringLiteral("-o"), QStringLiteral("Etiketten")},
                                            30000)
                                     .ausgabe.count(QLatin1Char('\n'));

        Drucklauf l(FlacheKarten(3));
        QVERIFY(l.DruckStarten(false));
        l.anzeigen();
        bool gewaehlt = false;
        DruckdialogBeantworten([&](QPrintDialog* d) {
            gewaehlt = DruckdialogWaehlen(d, QStringLiteral("Etiketten"), QString());
        });
        l.druck->cmdDrucker->click();
        QVERIFY(gewaehlt);
        QCOMPARE(l.druck->druckerwahl.drucker, QStringLiteral("Etiketten"));
        QCOMPARE(l.druck->lblDrucker->toolTip(), QStringLiteral("Drucker: Etiketten"));
        l.reportWaehlen(1);
        l.drucken(Druckauswahl::Alle);
        QCOMPARE(l.t.dialoge.texte(), QStringList());

        const QString datei = Ausgabe(m_ausgabe, QStringLiteral("Etiketten"), beginn, vorher);
        QVERIFY(!datei.isEmpty());
        const QString fertig = Ausfuehren(QStringLiteral("lpstat"),
                                          {QStringLiteral("-W"), QStringLiteral("completed"),
                                           QStringLiteral("-o"), QStringLiteral("Etiketten")},
                                          30000)
                                   .ausgabe;
        QVERIFY2(fertig.count(QLatin1Char('\n')) > fertigVorher, qPrintable(fertig));
        const QString text = PdfText(datei);
        QVERIFY2(text.contains(QStringLiteral("Karte 3")), qPrintable(datei + "\n" + text));
        QFile::remove(datei);
    }
};

QTEST_MAIN(TestCupsdruck)
#include "tst_cupsdruck.moc"
