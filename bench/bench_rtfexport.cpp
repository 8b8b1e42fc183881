// The RTF export of 32,000 cards with formatted terms and definitions, as
// the user runs it: RtfExportieren with its two passes over the card file,
// the status message shown in the real status bar and window events let in,
// the document written beside its target and put in place. Beside it, in
// the same run, a bare loop writes the same bytes: two plain SQLite queries
// (fonts, then cards in tree order), the same document pieces, one plain
// file. Prints both times (median of five rounds), their ratio (target: at most 3) and the peak
// memory of the export over the idle program for 4,000 and for 32,000
// cards (target: flat, the document is streamed).
//
//   QT_QPA_PLATFORM=offscreen bench_rtfexport

#include "merkwerk/baum/baumliste.h"
#include "merkwerk/baum/baumspeicher.h"
#include "merkwerk/export/rtfdokument.h"
#include "merkwerk/export/rtfexport.h"
#include "merkwerk/karteizugriff.h"
#include "merkwerk/programm.h"
#include "merkwerk/rtf/rtfcodec.h"
#include "merkwerk/statusleiste.h"
#include "plattform/uhr.h"
#include "testsupport/messung.h"
#include "testsupport/testdienste.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kKarten = 32000;
constexpr int kWenige = 4000;
constexpr int kLaeufe = 5;
const QDate kHeute(2025, 3, 7);

const QString kSchriften = QStringLiteral(
    "{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\fswiss\\fprq2 Arial;}"
    "{\\f3\\froman\\fprq2 Times New Roman;}");

QString Feld(const QString& rumpf) {
    return QStringLiteral("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl") + kSchriften +
           QStringLiteral("}\r\n{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"
                          "\\deflang2055\\pard") +
           rumpf + QStringLiteral("\r\n\\par }");
}

// Terms with a bold part, definitions of about 300 characters in runs of
// two fonts, sizes and a colour, umlauts and a second paragraph; levels 1
// to 3 as chapters, sections and cards.
void KarteiBauen(const QString& pfad) {
    const QStringList woerter = {"Baum",   "Wurzel", "Stamm",  "Krone", "Blatt", "Rinde",
                                 "Knospe", "Zweig",  "Frucht", "Samen", "Wald",  "Lichtung",
                                 "Größe",  "Jahre",  "wächst", "über",  "unter", "neben"};
    QRandomGenerator zufall(7);
    auto db = Datenbank::Erstellen(pfad, KarteiGebietsschema);
    KarteiSchemaAnlegen(*db);
    db->TransaktionBeginnen();
    auto t = db->TabelleOeffnen(QStringLiteral("Merkwerk"));
    Baumtexte texte;
    for (int i = 1; i <= kKarten; ++i) {
        const int ebene = i % 40 == 1 ? 1 : (i % 8 == 2 ? 2 : 3);
        QString rumpf;
        while (rumpf.size() < 300) {
            const int art = zufall.bounded(4);
            rumpf += art == 0   ? QStringLiteral("\\plain\\f3\\fs24\\b ")
                     : art == 1 ? QStringLiteral("\\plain\\f2\\fs20\\cf1 ")
                                : QStringLiteral("\\plain\\f2\\fs20 ");
            for (int w = 0; w < 6; ++w)
                rumpf += woerter[zufall.bounded(woerter.size())] + u' ';
            if (zufall.bounded(8) == 0) rumpf += QStringLiteral("\\par ");
        }
        QString begriff, definition;
        QByteArray begriffRtf, definitionRtf;
        RTFZerlegen(
            Feld(QStringLiteral("\\plain\\f2\\fs24 Begriff \\plain\\f2\\fs24\\b %1").arg(i)),
            begriff, begriffRtf);
        RTFZerlegen(Feld(rumpf), definition, definitionRtf);
        t->AddNew();
        t->SetzeWert(QStringLiteral("Begriff"), begriff);
        t->SetzeBytes(QStringLiteral("BegriffRTF"), begriffRtf);
        t->SetzeWert(QStringLiteral("Definition"), definition);
        t->SetzeBytes(QStringLiteral("DefinitionRTF"), definitionRtf);
        t->SetzeWert(QStringLiteral("Quelle"), QStringLiteral("Quelle %1").arg(i % 97));
        t->SetzeWert(QStringLiteral("DatumErfasst"), QDate(2024, 1 + i % 12, 1 + i % 28));
        t->Update();
        BaumtexteAnfuegen(texte, qint32(t->LetzterNeuerSchluessel()), ebene);
    }
    t.reset();
    db->TransaktionBestaetigen();
    BaumSichern(*db, texte, false);
    db->Schliessen();
}

class Listenbild : public Baumanzeige {
  public:
    void ListeAnzeigen() override {}
    void ScrollAnzeigen() override {}
    void KarteAnzeigen(int) override {}
};

QString Text(sqlite3_stmt* st, int spalte) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, spalte)),
                             sqlite3_column_bytes(st, spalte));
}

QByteArray Bytes(sqlite3_stmt* st, int spalte) {
    return Text(st, spalte).toLatin1();
}

// The same document with plain statements, one query per pass, into a
// plain file. The cards were written in tree order, so their keys follow
// the tree.
void BlankSchreiben(const QString& kartei, const BaumZustand& baum, const QString& ziel) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(kartei.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    Exportschriften schriften;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT DefinitionRTF, BegriffRTF FROM Merkwerk ORDER BY Laufnummer", -1,
                       &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        schriften.Sammeln(Bytes(st, 0));
        schriften.Sammeln(Bytes(st, 1));
    }
    sqlite3_finalize(st);
    schriften.StandardFestlegen();

    QFile datei(ziel);
    datei.open(QIODevice::WriteOnly);
    QByteArray puffer;
    KopfSchreiben(puffer, schriften, kHeute);
    sqlite3_prepare_v2(db,
                       "SELECT Laufnummer, Begriff, BegriffRTF, Definition, DefinitionRTF, "
                       "DatumErfasst, Quelle, Siehe FROM Merkwerk ORDER BY Laufnummer",
                       -1, &st, nullptr);
    for (int i = 1; sqlite3_step(st) == SQLITE_ROW; ++i) {
        BegriffsblockSchreiben(puffer, baum[i].Ebene, Text(st, 1), Bytes(st, 2), schriften);
        const QString definition = Text(st, 3);
        if (!definition.isEmpty()) {
            DefinitionsblockSchreiben(puffer, definition, Bytes(st, 4), schriften);
            const QDate datum = QDate::fromString(Text(st, 5), Qt::ISODate);
            KartenzeileSchreiben(
                puffer,
                {sqlite3_column_int(st, 0),
                 datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yy")) : QString(),
                 Text(st, 6), Text(st, 7)},
                schriften);
        }
        if (puffer.size() >= 1 << 16) {
            datei.write(puffer);
            puffer.clear();
        }
    }
    sqlite3_finalize(st);
    EndeSchreiben(puffer);
    datei.write(puffer);
    datei.close();
    sqlite3_close(db);
}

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

double Rechenzeit() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + t.tv_nsec / 1e6;
}

QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TestDienste t;
    Systemuhr uhr;
    Dienste d = dienste();
    d.uhr = &uhr;
    DiensteSetzen(d);

    QTemporaryDir dir;
    const QString kartei = dir.filePath(QStringLiteral("merkwerk.mdb"));
    KarteiBauen(kartei);

    Programm p;
    p.kartei.programmordner = dir.path() + u'/';
    Listenbild bild;
    KarteiZugriff zugriff(p.kartei, [] { return false; });
    Baumkontext k(zugriff, bild);
    if (!KarteiOeffnen(p.kartei, kartei)) return 2;
    k.liste.seitengroesse = 30;
    BaumLaden(k, *p.kartei.db);

    // The status message goes into the real status bar, repainted at once.
    Statusleiste status(p.abbruch, nullptr);
    status.resize(900, 24);
    status.show();
    int meldungen = 0;
    p.kartei.meldungSetzen = [&](const QString& text) {
        ++meldungen;
        status.MeldungSetzen(text);
    };
    QCoreApplication::processEvents();

    const QString dokument = dir.filePath(QStringLiteral("export.rtf"));
    const QString blank = dir.filePath(QStringLiteral("blank.rtf"));
    auto bereich = [&](int letzter) {
        k.liste.bereich = letzter == k.baum.anzahl ? Bereich::AlleKarten : Bereich::GesamterAst;
        k.liste.bereichErster = 1;
        k.liste.bereichLetzter = letzter;
    };

    // Peak memory over the idle program, for few and for all cards.
    long spitze[2] = {0, 0};
    const int umfang[2] = {kWenige, kKarten};
    const long ruhe = Speicher("VmRSS:");
    for (int j = 0; j < 2; ++j) {
        bereich(umfang[j]);
        SpitzeZuruecksetzen();
        RtfExportieren(p, k, dokument, kHeute);
        spitze[j] = Speicher("VmHWM:") - ruhe;
    }

    // The rounds take turns, so that other work on the machine falls on
    // both alike.
    std::vector<double> cpuExport, cpuBlank, wandExport, wandBlank;
    meldungen = 0;
    for (int runde = 0; runde < kLaeufe; ++runde) {
        double c = 0;
        wandExport.push_back(MedianMs(
            1,
            [&] {
                c = Rechenzeit();
                RtfExportieren(p, k, dokument, kHeute);
                cpuExport.push_back(Rechenzeit() - c);
            },
            [&] { bereich(kKarten); }));
        wandBlank.push_back(MedianMs(1, [&] {
            c = Rechenzeit();
            BlankSchreiben(kartei, k.baum, blank);
            cpuBlank.push_back(Rechenzeit() - c);
        }));
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const QByteArray a = Lesen(dokument);
    const QByteArray b = Lesen(blank);
    const bool gleich = a == b && !a.isEmpty();
    const double verhaeltnis = median(cpuExport) / median(cpuBlank);

    std::printf("%d cards, formatted terms and definitions; document %.1f MB, the bare loop's "
                "%s\n",
                kKarten, a.size() / 1e6, gleich ? "byte for byte the same" : "DIFFERENT");
    std::printf("status messages per export: %d\n", meldungen / kLaeufe);
    std::printf("RtfExportieren (two passes, status bar, events, temporary file): "
                "%8.1f ms CPU (wall %8.1f ms)\n",
                median(cpuExport), median(wandExport));
    std::printf("bare loop (two queries, same pieces, plain file):               "
                "%8.1f ms CPU (wall %8.1f ms)\n",
                median(cpuBlank), median(wandBlank));
    std::printf("ratio (CPU): %.2f%s, wall: %.2f\n", verhaeltnis,
                verhaeltnis <= 3 ? "" : "  (over 3)", median(wandExport) / median(wandBlank));
    std::printf("peak memory over the idle program (%ld kB): %ld kB for %d cards, %ld kB for %d "
                "cards\n",
                ruhe, spitze[0], kWenige, spitze[1], kKarten);
    return gleich && verhaeltnis <= 3 ? 0 : 1;
}
