// End to end through a real print queue: CUPS with the cups-pdf queue as
// the machine's default printer. The setup script installs and starts what
// is missing; it needs root (or sudo).

#include "drucklauf.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace {

struct Ausgang {
    int code = -1;
    QString ausgabe;
};

Ausgang Ausfuehren(const QString& programm, const QStringList& argumente, int ms) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programm, argumente);
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
        return {-1, QString::fromUtf8(p.readAll()) + QStringLiteral("\n(Zeit abgelaufen)")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAll())};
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

        // The job is done when the queue is empty and cups-pdf has left its
        // file; a minute is plenty for one small job.
        QString datei;
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 90000) {
            const bool leer = Ausfuehren(QStringLiteral("lpstat"),
                                         {QStringLiteral("-o"), QStringLiteral("PDF")}, 30000)
                                  .ausgabe.trimmed()
                                  .isEmpty();
            for (const QFileInfo& f : QDir(m_ausgabe).entryInfoList({QStringLiteral("*.pdf")},
                                                                    QDir::Files, QDir::Time)) {
                if (!vorher.contains(f.fileName()) || f.lastModified() >= beginn) {
                    datei = f.absoluteFilePath();
                    break;
                }
            }
            if (leer && !datei.isEmpty()) break;
            datei.clear();
            QThread::msleep(500);
        }
        QVERIFY2(!datei.isEmpty(),
                 qPrintable(
                     Ausfuehren(QStringLiteral("lpstat"),
                                {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")},
                                30000)
                         .ausgabe));
        // A file that fails the check stays for a look.
        const QString text = PdfText(datei);
        for (int n = 1; n <= 5; ++n) {
            QVERIFY2(text.contains(QStringLiteral("Karte %1").arg(n)),
                     qPrintable(datei + "\n" + text));
            QVERIFY2(text.contains(Kartennummer(n)), qPrintable(datei + "\n" + text));
        }
        QFile::remove(datei);
    }
};

QTEST_MAIN(TestCupsdruck)
#include "tst_cupsdruck.moc"
