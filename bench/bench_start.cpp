// The start of the card program on a card file of 32,000 cards of realistic
// size, timed from the start of the process to the first card on the
// screen, with the real clock and the real info panel. Each start is a
// process of its own: the benchmark builds the card file, then starts itself
// once per round with "--start <folder> mit|ohne", and that process starts
// the program as main.cpp does; "ohne" stops the full check of the card file
// before it begins, so that the two starts show what the check costs the
// first card. With the check, the time until its answer too.
// Beside them the bare work: opening the file, reading the tree and the first
// card with bare statements, and SQLite's bare "PRAGMA integrity_check".
// Target: the first card within 0.5 s.
//
//   bench_start [number of cards]

#include "benchkartei.h"
#include "format/formatkette.h"
#include "gemeinsam/dienste.h"
#include "merkwerk/aufbau.h"
#include "merkwerk/baum/baumspeicher.h"
#include "merkwerk/frmmain.h"
#include "merkwerk/frmmessages.h"
#include "merkwerk/karteipruefung.h"
#include "merkwerk/programm.h"
#include "plattform/datenbank_pruefung.h"
#include "plattform/qtdialoge.h"
#include "plattform/richtextfeld.h"
#include "plattform/uhr.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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

// One start as main.cpp does it; prints the seconds to the first card, to
// the end of the info panel and to the check's answer (-1 without check).
int Starten(int argc, char* argv[], const QString& ordner, bool pruefen) {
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
    if (!pruefen) haupt->pruefung().Anhalten();
    // On the screen: what the window shows is painted.
    QApplication::processEvents();
    const double ersteKarte = SeitProzessstart();
    const QString begriff = haupt->rtf[0]->text();
    // The info panel goes by itself; the check answers meanwhile or later.
    QElapsedTimer warten;
    warten.start();
    double infoEnde = -1, antwort = pruefen ? -1 : 0;
    while ((infoEnde < 0 || antwort < 0) && warten.elapsed() < 60000) {
        uhr.KurzWarten();
        if (infoEnde < 0 && !meldungen.isVisible()) infoEnde = SeitProzessstart();
        if (antwort < 0 && !haupt->pruefung().Laeuft()) antwort = SeitProzessstart();
    }
    if (infoEnde < 0 || antwort < 0 || haupt->pruefung().MeldungWartet()) return 1;
    std::printf("%.4f %.4f %.4f %s\n", ersteKarte, infoEnde, pruefen ? antwort : -1.0,
                qPrintable(begriff));
    return 0;
}

// Seconds to open the file and read each statement's rows to their end.
double BlankLesen(const QString& pfad, std::initializer_list<const char*> anweisungen) {
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(pfad.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    qint64 bytes = 0;
    for (const char* sql : anweisungen) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            bytes += sqlite3_column_bytes(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    Q_UNUSED(bytes);
    return t.nsecsElapsed() / 1e9;
}

// The bare work of a start: the file opened, the tree's rows and the first
// card read.
double BlankerStart(const QString& pfad) {
    return BlankLesen(pfad,
                      {"SELECT Inhalt FROM Baum", "SELECT * FROM Merkwerk WHERE Laufnummer = 1"});
}

// One record of a Formatkette.
QByteArray Formatsatz(int position, std::initializer_list<unsigned char> codes) {
    QByteArray satz;
    satz += char(position >> 8);
    satz += char(position & 0xFF);
    satz += char(codes.size());
    for (unsigned char c : codes)
        satz += char(c);
    return satz;
}

// Cards of realistic size under a tree over three levels (every 40th card
// opens a chapter, every 8th a section), their terms bold and in each
// sentence of their definitions a bold and an italic word.
void KarteiBauen(const QString& pfad, int karten) {
    BenchKarteiBauen(pfad, karten);
    auto db = Datenbank::Oeffnen(pfad);
    db->TransaktionBeginnen();
    auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
    const qsizetype satzLaenge =
        QStringLiteral("Eine Definition mit Umlauten (äöü) und etwas Länge. ").size();
    using namespace Formatcode;
    for (t->MoveFirst(); !t->Eof(); t->MoveNext()) {
        const qsizetype saetze =
            t->Wert(QStringLiteral("Definition")).toString().size() / satzLaenge;
        QByteArray kette = Formatsatz(0, {Groesse + 10});
        for (int i = 0; i < saetze; ++i) {
            const int anfang = int(i * satzLaenge);
            kette +=
                Formatsatz(anfang + 5, {Fett}) + Formatsatz(anfang + 15, {Normal, Groesse + 10}) +
                Formatsatz(anfang + 20, {Kursiv}) + Formatsatz(anfang + 28, {Normal, Groesse + 10});
        }
        t->Aendern([&] {
            t->SetzeBytes(QStringLiteral("BegriffRTF"), Formatsatz(0, {Fett, Groesse + 12}));
            t->SetzeBytes(QStringLiteral("DefinitionRTF"), kette);
        });
    }
    Baumtexte texte;
    for (int i = 0; i < karten; ++i)
        BaumtexteAnfuegen(texte, i + 1, i % 40 == 0 ? 1 : i % 8 == 1 ? 2 : 3);
    BaumtexteSchreiben(*db, texte, false);
    db->TransaktionBestaetigen();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 3 && QByteArray(argv[1]) == "--start")
        return Starten(argc, argv, QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]) == "mit");

    const int karten = argc > 1 ? QByteArray(argv[1]).toInt() : 32000;
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("merkwerk.mdb"));
    QCoreApplication app(argc, argv);
    KarteiBauen(pfad, karten);

    // Starts with and without the check in turn, so that both meet the
    // machine in the same state.
    std::vector<double> karteMit, karteOhne, infoMit, antwort, blank, blankPruefung, pruefung;
    QString begriff;
    for (int runde = 0; runde < 5; ++runde) {
        for (const bool mit : {true, false}) {
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(QString::fromLocal8Bit(argv[0]),
                    {QStringLiteral("--start"), ordner.path(),
                     mit ? QStringLiteral("mit") : QStringLiteral("ohne")});
            if (!p.waitForFinished(120000) || p.exitCode() != 0) {
                std::fprintf(stderr, "Start misslungen\n");
                return 1;
            }
            const QList<QByteArray> werte = p.readAllStandardOutput().trimmed().split(' ');
            (mit ? karteMit : karteOhne).push_back(werte.value(0).toDouble());
            if (mit) {
                infoMit.push_back(werte.value(1).toDouble());
                antwort.push_back(werte.value(2).toDouble());
            }
            begriff = QString::fromUtf8(werte.mid(3).join(' '));
        }
        blank.push_back(BlankerStart(pfad));
        blankPruefung.push_back(BlankLesen(pfad, {"PRAGMA integrity_check"}));
        QElapsedTimer t;
        t.start();
        const std::atomic<bool> halt{false};
        if (DatenbankPruefen(pfad, halt).art != Pruefbefund::Art::Gesund) {
            std::fprintf(stderr, "Kartei nicht gesund\n");
            return 1;
        }
        pruefung.push_back(t.nsecsElapsed() / 1e9);
    }
    const double mit = Median(karteMit), ohne = Median(karteOhne);
    std::printf("Kartei mit %d Karten (%.1f MB), erste Karte \"%s\", Median aus 5\n", karten,
                QFileInfo(pfad).size() / 1e6, qPrintable(begriff));
    std::printf("Prozessstart bis erste Karte, mit Pruefung:  %6.3f s%s\n", mit,
                mit <= 0.5 ? "" : "  (ueber 0.5 s)");
    std::printf("Prozessstart bis erste Karte, ohne Pruefung: %6.3f s, Faktor %.2f\n", ohne,
                mit / ohne);
    std::printf("Prozessstart bis Ende Info (mit Pruefung):   %6.3f s\n", Median(infoMit));
    std::printf("Prozessstart bis Antwort der Pruefung:       %6.3f s\n", Median(antwort));
    std::printf("Pruefung allein (DatenbankPruefen):          %6.3f s\n", Median(pruefung));
    std::printf("blank PRAGMA integrity_check:                %6.3f s, Faktor %.2f\n",
                Median(blankPruefung), Median(pruefung) / Median(blankPruefung));
    std::printf("blank (oeffnen, Baum, 1 Karte):              %6.3f s, Faktor %.1f\n",
                Median(blank), mit / Median(blank));
    return mit <= 0.5 ? 0 : 1;
}
