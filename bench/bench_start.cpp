// The start of the card program on a card file of 32,000 cards, timed from
// the start of the process to the first card on the screen, with the real
// clock and the real info panel. Each start is a process of its own: the
// benchmark builds the card file, then starts itself once per round with
// "--start <folder>", and that process starts the program as main.cpp does.
// Beside it the bare work: opening the file, reading the tree and the first
// card with bare statements. Target: the first card within 0.5 s.
//
//   bench_start [number of cards]

#include "gemeinsam/dienste.h"
#include "merkwerk/aufbau.h"
#include "merkwerk/frmmain.h"
#include "merkwerk/frmmessages.h"
#include "merkwerk/programm.h"
#include "plattform/qtdialoge.h"
#include "plattform/richtextfeld.h"
#include "plattform/uhr.h"
#include "testsupport/kartenfixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

// Seconds since this process began, from the kernel's start time.
double SeitProzessstart() {
    QFile f(QStringLiteral("/proc/self/stat"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray stat = f.readAll();
    // The fields after the command name, which is in parentheses.
    const QList<QByteArray> felder = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    const double start = felder.value(19).toDouble() / double(sysconf(_SC_CLK_TCK));
    timespec jetzt{};
    clock_gettime(CLOCK_BOOTTIME, &jetzt);
    return double(jetzt.tv_sec) + jetzt.tv_nsec / 1e9 - start;
}

// One start as main.cpp does it; prints the seconds to the first card and
// to the end of the info panel.
int Starten(int argc, char* argv[], const QString& ordner) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QtDialoge dialoge(QStringLiteral("Merkwerk"));
    Systemuhr uhr;
    Dienste d;
    d.dialoge = &dialoge;
    d.uhr = &uhr;
    DiensteSetzen(d);

    Programm programm;
    frmMessages meldungen;
    meldungen.Startfenster();
    QApplication::processEvents();
    const std::unique_ptr<frmMain> haupt = HauptfensterAufbauen(programm, meldungen);
    if (!haupt->Starten(ordner)) return 1;
    // On the screen: what the window shows is painted.
    QApplication::processEvents();
    const double ersteKarte = SeitProzessstart();
    const QString begriff = haupt->rtf[0]->text();
    QElapsedTimer info;
    info.start();
    while (meldungen.isVisible() && info.elapsed() < 5000)
        uhr.KurzWarten();
    std::printf("%.4f %.4f %s\n", ersteKarte, SeitProzessstart(), qPrintable(begriff));
    return 0;
}

// The bare work of a start: the file opened, the tree's rows and the first
// card read.
double BlankerStart(const QString& pfad) {
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(pfad.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT Inhalt FROM Baum", -1, &st, nullptr);
    qint64 bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        bytes += sqlite3_column_bytes(st, 0);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "SELECT * FROM Merkwerk WHERE Laufnummer = 1", -1, &st, nullptr);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_close(db);
    Q_UNUSED(bytes);
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 2 && QByteArray(argv[1]) == "--start")
        return Starten(argc, argv, QString::fromLocal8Bit(argv[2]));

    const int karten = argc > 1 ? QByteArray(argv[1]).toInt() : 32000;
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("merkwerk.mdb"));
    {
        QCoreApplication app(argc, argv);
        FixtureKarteiAnlegen(pfad, FixtureBaum(karten));
    }

    std::vector<double> ersteKarte, infoEnde, blank;
    QString begriff;
    for (int runde = 0; runde < 5; ++runde) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--start"), ordner.path()});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            std::fprintf(stderr, "Start misslungen\n");
            return 1;
        }
        const QList<QByteArray> werte = p.readAllStandardOutput().trimmed().split(' ');
        ersteKarte.push_back(werte.value(0).toDouble());
        infoEnde.push_back(werte.value(1).toDouble());
        begriff = QString::fromUtf8(werte.mid(2).join(' '));
        blank.push_back(BlankerStart(pfad));
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double karte = median(ersteKarte);
    std::printf("Kartei mit %d Karten, erste Karte \"%s\"\n", karten, qPrintable(begriff));
    std::printf("Prozessstart bis erste Karte:  %6.3f s (Median aus 5)%s\n", karte,
                karte <= 0.5 ? "" : "  (ueber 0.5 s)");
    std::printf("Prozessstart bis Ende Info:    %6.3f s\n", median(infoEnde));
    std::printf("blank (oeffnen, Baum, 1 Karte): %6.3f s, Faktor %.1f\n", median(blank),
                karte / median(blank));
    return karte <= 0.5 ? 0 : 1;
}
