// Export of 32,000 cards into another card file as the user starts it
// (KarteiExportieren with its progress in a real status bar and the real
// clock), beside the bare copy of the same rows into the same empty target
// with one INSERT ... SELECT over an attached source. Then the
// reorganisation of a 32,000-card file whose tree is empty, beside the bare
// read of its keys. Each figure is the median of several runs; each run
// starts from a fresh copy of the files.

#include "benchkartei.h"
#include "gemeinsam/dienste.h"
#include "merkwerk/baum/baumliste.h"
#include "merkwerk/baum/baumspeicher.h"
#include "merkwerk/export/karteiexport.h"
#include "merkwerk/export/reorganisation.h"
#include "merkwerk/karteizugriff.h"
#include "merkwerk/programm.h"
#include "merkwerk/statusleiste.h"
#include "plattform/dialoge.h"
#include "plattform/uhr.h"
#include "testsupport/messung.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int Karten = 32000;
constexpr int Laeufe = 5;

// Every box is a finding: the runs here ask nothing.
class ZaehlendeDialoge : public Dialoge {
  public:
    QStringList texte;
    Knopf Nachricht(const QString& text, Knoepfe, Symbol, int, const QString&) override {
        texte << text;
        return Knopf::Ignorieren;
    }
    std::optional<QString> Eingabe(const QString&, const QString&, const QString&) override {
        return {};
    }
};

class Listenbild : public Baumanzeige {
  public:
    void ListeAnzeigen() override {}
    void ScrollAnzeigen() override {}
    void KarteAnzeigen(int) override {}
};

// CPU time of this thread in ms: the machine may be busy with other work,
// which the wall clock measures too.
double Rechenzeit() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + t.tv_nsec / 1e6;
}

// Median wall-clock and CPU milliseconds of the runs.
struct Zeit {
    double wand = 0;
    double cpu = 0;
};

template <class F, class V> Zeit Messen(F&& arbeit, V&& vorher) {
    std::vector<double> cpu;
    Zeit z;
    z.wand = MedianMs(
        Laeufe,
        [&] {
            const double c = Rechenzeit();
            arbeit();
            cpu.push_back(Rechenzeit() - c);
        },
        vorher);
    std::sort(cpu.begin(), cpu.end());
    z.cpu = cpu[cpu.size() / 2];
    return z;
}

void Kopieren(const QString& von, const QString& nach) {
    QFile::remove(nach);
    if (!QFile::copy(von, nach)) qFatal("copy failed");
}

void LeereKarteiBauen(const QString& pfad) {
    auto db = Datenbank::Erstellen(pfad, KarteiGebietsschema);
    KarteiSchemaAnlegen(*db);
    BaumtexteSchreiben(*db, {}, false);
}

// Levels 1 2 3 3 3 2 3 3, over and over.
Baumtexte Baum() {
    static const int muster[] = {1, 2, 3, 3, 3, 2, 3, 3};
    Baumtexte t;
    for (int i = 1; i <= Karten; ++i)
        BaumtexteAnfuegen(t, i, muster[(i - 1) % 8]);
    return t;
}

const char* const Felder =
    "Begriff, Definition, Quelle, Siehe, Grafik, DatumErfasst, Teststufe, TestAnzahl, "
    "TestRichtige, TestFalsche, TestQuote, TestAktiv, TestDatum, Markiert, BegriffRTF, "
    "DefinitionRTF";

void BlankKopieren(const QString& quelle, const QString& ziel) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(ziel).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray sql = "ATTACH '" + QFile::encodeName(quelle) +
                           "' AS q; BEGIN; INSERT INTO main.Merkwerk (" + Felder + ") SELECT " +
                           Felder + " FROM q.Merkwerk ORDER BY Laufnummer; COMMIT; DETACH q;";
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("bare copy failed: %s", sqlite3_errmsg(db));
    sqlite3_close(db);
}

long Zeilen(const QString& pfad, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(pfad).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    long n = -1;
    if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ZaehlendeDialoge dialoge;
    Systemuhr uhr;
    Dienste d;
    d.dialoge = &dialoge;
    d.uhr = &uhr;
    DiensteSetzen(d);

    QTemporaryDir ordner;
    const QString quelle = ordner.filePath(QStringLiteral("quelle.mdb"));
    const QString leer = ordner.filePath(QStringLiteral("leer.mdb"));
    const QString ziel = ordner.filePath(QStringLiteral("ziel.mdb"));
    const QString ohneBaum = ordner.filePath(QStringLiteral("ohnebaum.mdb"));
    const QString reorg = ordner.filePath(QStringLiteral("reorg.mdb"));
    BenchKarteiBauen(quelle, Karten);
    {
        auto db = Datenbank::Oeffnen(quelle);
        BaumtexteSchreiben(*db, {}, false);
    }
    Kopieren(quelle, ohneBaum);
    {
        auto db = Datenbank::Oeffnen(quelle);
        BaumtexteSchreiben(*db, Baum(), false);
    }
    LeereKarteiBauen(leer);

    // The card program on the source, with its status bar on screen.
    Programm p;
    Statusleiste leiste(p.abbruch, nullptr);
    leiste.resize(900, 24);
    leiste.show();
    p.kartei.programmordner = ordner.path() + QLatin1Char('/');
    p.kartei.meldungSetzen = [&](const QString& t) { leiste.MeldungSetzen(t); };
    Listenbild bild;
    KarteiZugriff zugriff(p.kartei, [] { return false; });
    Baumkontext k(zugriff, bild);
    k.liste.seitengroesse = 40;
    if (!KarteiOeffnen(p.kartei, quelle)) qFatal("source does not open");
    BaumLaden(k, *p.kartei.db);
    app.processEvents();

    // The panel's OK applies the range before the chooser hands over.
    const Zeit export_ = Messen([&] { KarteiExportieren(p, k, ziel); },
                                [&] {
                                    Kopieren(leer, ziel);
                                    k.liste.bereich = Bereich::AlleKarten;
                                    BereichAnwenden(k);
                                });
    const long exportiert = Zeilen(ziel, "SELECT count(*) FROM Merkwerk");
    const long baumLaenge = Zeilen(ziel, "SELECT length(Inhalt) FROM Baum WHERE Name = 'Level'");
    const Zeit blank = Messen([&] { BlankKopieren(quelle, ziel); }, [&] { Kopieren(leer, ziel); });
    const long blankKopiert = Zeilen(ziel, "SELECT count(*) FROM Merkwerk");
    KarteiSchliessen(p.kartei);

    // Reorganisation: every card gets its entry on level 1.
    const Zeit reorganisieren = Messen([&] { Reorganisieren(p, k); },
                                       [&] {
                                           KarteiSchliessen(p.kartei);
                                           Kopieren(ohneBaum, reorg);
                                           if (!KarteiOeffnen(p.kartei, reorg))
                                               qFatal("card file does not open");
                                           BaumLaden(k, *p.kartei.db);
                                       });
    const int eintraege = k.baum.anzahl;
    KarteiSchliessen(p.kartei);
    const Zeit blankLesen = Messen(
        [&] {
            if (Zeilen(reorg, "SELECT count(Laufnummer) FROM Merkwerk") != Karten)
                qFatal("bare read failed");
        },
        [] {});

    const bool gut = exportiert == Karten && baumLaenge == Karten && blankKopiert == Karten &&
                     eintraege == Karten && dialoge.texte.isEmpty();
    const double verhaeltnis = export_.cpu / blank.cpu;
    const auto zeile = [](const char* was, const Zeit& z, const QString& rest) {
        std::printf("%-46s %9.1f ms CPU (%9.1f ms wall)  %s\n", was, z.cpu, z.wand,
                    qPrintable(rest));
    };
    std::printf("%d cards (definitions of 50 to 600 characters, formatting strings), median of "
                "%d runs\n",
                Karten, Laeufe);
    zeile("export through KarteiExportieren, status bar", export_,
          QStringLiteral("%1 cards, %2 entries").arg(exportiert).arg(baumLaenge));
    zeile("bare INSERT ... SELECT over ATTACH", blank,
          QStringLiteral("%1 cards").arg(blankKopiert));
    std::printf("ratio export / bare: %.2f CPU (%.2f wall)%s\n", verhaeltnis,
                export_.wand / blank.wand, verhaeltnis <= 5 ? "" : "  (over 5)");
    zeile("reorganisation, empty tree", reorganisieren,
          QStringLiteral("%1 entries").arg(eintraege));
    zeile("bare read of the keys (own connection)", blankLesen, QString());
    if (!dialoge.texte.isEmpty())
        std::printf("unexpected messages: %s\n", qPrintable(dialoge.texte.join(u" | ")));
    return gut && verhaeltnis <= 5 ? 0 : 1;
}
