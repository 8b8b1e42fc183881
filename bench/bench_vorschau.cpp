// The print preview on 32,000 cards (4,000 sheets of the default back-side
// report): the time from opening the preview window to its first sheet on
// screen, beside printing that one sheet to the PDF target in the same run;
// then 100 page turns, each laid out and drawn as the user sees it. Prints
// the ratio first sheet / printed sheet (target: at most 2), the time per
// page turn (target: under 50 ms) and the peak memory over the idle program
// (target: within 50 MB).
//
//   QT_QPA_PLATFORM=offscreen bench_vorschau

#include "drucken/reports.h"
#include "drucken/testquelle.h"
#include "drucken/vorschaufenster.h"
#include "testsupport/testdienste.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdio>

namespace {

constexpr int kKarten = 32000;

// Resident memory in kB: now, or the peak since the last reset.
long Speicher(const char* feld) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& z : f.readAll().split('\n')) {
        if (z.startsWith(feld)) return z.mid(int(qstrlen(feld))).trimmed().split(' ')[0].toLong();
    }
    return -1;
}

void SpitzeZuruecksetzen() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

Reportdefinition Rueckseite(const QString& ordner) {
    Reportliste liste;
    ReportsLaden(liste, ordner);
    for (const Reporteintrag& r : liste.reports) {
        if (r.name != QStringLiteral("Rückseite")) continue;
        Reportdefinition d = ReportLesen(r.text).definition;
        d.name = r.name;
        return d;
    }
    return {};
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TestDienste t;
    QTemporaryDir dir;
    const QString ordner = dir.path() + QLatin1Char('/');
    const Reportdefinition report = Rueckseite(ordner);
    TestQuelle quelle = TestQuelle::MitKarten(kKarten);
    quelle.aktuell = 1;
    const Druckauftrag auftrag{1, kKarten, false, true,
                               SeitenGesamt(1, kKarten, ZellenBerechnen(report.seite))};

    // One sheet printed to the PDF target, as "Drucken" does.
    QElapsedTimer uhr;
    uhr.start();
    {
        Systemdrucker pdf(ordner, report.name, Systemdrucker::Ziel::Pdf);
        Reportdefinition r = report;
        Druck d(r, pdf, quelle, Druckprogramm::Merkwerk);
        Druckauftrag eines = auftrag;
        eines.letzter = 8;
        KartenDrucken(d, eines);
    }
    const double blattMs = uhr.nsecsElapsed() / 1e6;

    QCoreApplication::processEvents();
    const long leerlauf = Speicher("VmRSS:");
    SpitzeZuruecksetzen();

    // The preview as "Vorschau" opens it: the window with its first sheet.
    uhr.restart();
    Systemdrucker messung(ordner, report.name, Systemdrucker::Ziel::Pdf);
    Vorschau vorschau(report, messung, quelle, Druckprogramm::Merkwerk, auftrag);
    frmVorschau fenster(vorschau, messung.Masse(), QStringLiteral("Vorschau"),
                        QStringLiteral("PDF"));
    fenster.show();
    if (!QTest::qWaitForWindowExposed(&fenster)) return 1;
    QCoreApplication::processEvents();
    const double ersteMs = uhr.nsecsElapsed() / 1e6;

    constexpr int kBlaettern = 100;
    double langsamste = 0;
    uhr.restart();
    for (int i = 0; i < kBlaettern; ++i) {
        QElapsedTimer eine;
        eine.start();
        fenster.cmdVor->click();
        QCoreApplication::processEvents();
        langsamste = std::max(langsamste, eine.nsecsElapsed() / 1e6);
    }
    const double blaetternMs = uhr.nsecsElapsed() / 1e6 / kBlaettern;
    const long spitze = Speicher("VmHWM:");

    std::printf("Vorschau von %d Karten (%d Blätter, Rückseite), Messung 1440 dpi (PDF)\n", kKarten,
                vorschau.Seitenzahl());
    std::printf("  ein Blatt als PDF drucken:      %8.1f ms\n", blattMs);
    std::printf("  Vorschau bis zum ersten Blatt:  %8.1f ms  (Verhältnis %.2f, Ziel <= 2)\n",
                ersteMs, ersteMs / blattMs);
    std::printf("  Blättern, je Seite (100 Seiten): %7.1f ms  (langsamste %.1f ms, Ziel < 50)\n",
                blaetternMs, langsamste);
    std::printf("  Speicher: Leerlauf %ld kB, Spitze %ld kB, mehr %.1f MB (Ziel <= 50)\n", leerlauf,
                spitze, (spitze - leerlauf) / 1024.0);
    std::printf("  Seite am Ende: %d\n", fenster.Seite());
    return fenster.Seite() == kBlaettern + 1 ? 0 : 1;
}
