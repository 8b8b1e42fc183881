// Prints 32,000 cards to PDF with the default front-side report and the
// table-of-contents report, and beside each run a bare loop that draws the
// same strings at the same places with QPainter on a QPdfWriter. Reports
// sheets per second and the ratio run / bare loop (target: at most 1.5),
// and checks with pdftotext that the front-side PDF holds every card number.
// Then the same for a run as the user starts it: the back-side report over
// all cards of a card file, through the print panel of the card program with
// the real clock and status bar (bench_druckpfad.cpp).
//
//   bench_drucken [folder for the PDFs [number of cards [only this report]]]
// "Programm" as the report runs only the print panel.

#include "druckmessung.h"
#include "gemeinsam/dienste.h"
#include "plattform/uhr.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <malloc.h>

namespace {

int kKarten = 32000;

// The default report files of the card program, after their first two lines.
const QString kVorderseite = QStringLiteral(
    "11905;16837;0;0;0;0;0;0;4;2;417;482;417;482;0;0;;\r\n"
    "0;0;4909;681;0;0;0;1;0;120;8;0;0;0;0;0;0;Arial;*BAUM*;\r\n"
    "0;680;4909;1134;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;BegriffRTF;\r\n"
    "0;2041;4909;227;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;Quelle;\r\n"
    "0;2268;4909;227;0;0;0;0;0;120;10;0;0;0;0;0;0;Arial;Siehe;\r\n"
    "0;2494;4909;227;0;0;0;2;0;120;10;0;0;0;0;0;0;Arial;(DatumErfasst) *40*(Laufnummer)*41*;\r\n");
const QString kInhaltsverzeichnis = QStringLiteral(
    "11905;16838;1134;1134;1134;1247;0;0;72;1;0;0;0;0;0;0;;\r\n"
    "0;0;9637;180;0;0;0;1;0;120;8;0;0;0;0;0;0;Arial;*TITEL*;\r\n"
    "5669;15590;5102;227;1;0;0;1;2;120;8;0;1;0;0;0;-1;Arial;Seite: *P* von *S* - Datum: *D*;\r\n");

struct Karte {
    QString begriff, quelle, siehe, laufnummer;
    int ebene = 1;
};

// Cards as the card program stores them: every term with the font table and
// plain record the rich-text control writes.
class Kartei : public Druckquelle {
  public:
    std::vector<Karte> karten;
    QByteArray kette;
    int aktuell = 1;

    Kartei() {
        karten.reserve(kKarten);
        for (int i = 1; i <= kKarten; ++i) {
            Karte k;
            k.begriff = QStringLiteral("Begriff Nummer %1 aus der Kartei").arg(i);
            k.quelle = QStringLiteral("Lehrbuch, Seite %1").arg(i % 400 + 1);
            k.siehe = QStringLiteral("Karte %1").arg(i % 97 + 1);
            k.laufnummer = QString::number(i);
            k.ebene = (i % 50 == 1) ? 1 : 2;
            karten.push_back(k);
        }
        QByteArray tabelle;
        tabelle += char(144);
        tabelle += "0\\fswiss MS Sans Serif";
        tabelle += char(145);
        tabelle += "1\\froman\\fcharset2 Symbol";
        tabelle += char(146);
        tabelle += "2\\fswiss\\fprq2 Arial";
        kette += char(0);
        kette += char(0);
        kette += char(tabelle.size());
        kette += tabelle;
        kette += QByteArray("\x00\x00\x03\xff\x82\xaa", 6);
    }

    const Karte& K() const { return karten[size_t(aktuell) - 1]; }
    bool KarteSuchen(int eintrag) override {
        if (eintrag < 1 || eintrag > kKarten) return false;
        aktuell = eintrag;
        return true;
    }
    std::optional<QString> Feld(const QString& name) override {
        if (name == QStringLiteral("Begriff")) return K().begriff;
        if (name == QStringLiteral("Quelle")) return K().quelle;
        if (name == QStringLiteral("Siehe")) return K().siehe;
        if (name == QStringLiteral("Laufnummer")) return K().laufnummer;
        if (name == QStringLiteral("DatumErfasst")) return QStringLiteral("12.03.98");
        if (name == QStringLiteral("Definition")) return QStringLiteral("Eine Definition.");
        return std::nullopt;
    }
    QByteArray Formatkette(const QString&) override { return kette; }
    bool Markiert() override { return false; }
    QStringList Feldnamen() override {
        return {QStringLiteral("Begriff"), QStringLiteral("Quelle"), QStringLiteral("Siehe"),
                QStringLiteral("DatumErfasst"), QStringLiteral("Laufnummer")};
    }
    QString BaumZeile(int eintrag) override {
        KarteSuchen(eintrag);
        return QString(4 * (K().ebene - 1), QLatin1Char(' ')) + K().begriff;
    }
    QString BaumPfad(int eintrag) override {
        KarteSuchen(eintrag);
        if (K().ebene == 1) return {};
        return karten[size_t((eintrag - 1) / 50 * 50)].begriff;
    }
    QString Grafikordner() override { return {}; }
    void KarteMerken() override {}
    void KarteWiederherstellen() override { aktuell = 1; }
};

struct Ergebnis {
    Zeit lauf;
    Zeit schleife;
    int blaetter = 0;
    QString pdf;
};

[[gnu::noinline]] void Laufen(Ergebnis& e, const QString& ordner, const QString& name,
                              const QString& reporttext, Kartei& kartei) {
    Reportdefinition report = ReportLesen(reporttext).definition;
    Systemdrucker drucker(ordner, name, Systemdrucker::Ziel::Pdf);
    Druck d(report, drucker, kartei, Druckprogramm::Merkwerk);
    Messen(e.lauf, [&] {
        KartenDrucken(d, {1, kKarten, false, true, SeitenGesamt(1, kKarten, d.zellen)});
    });
    e.blaetter = d.seite;
    e.pdf = drucker.PdfPfad();
}

// Best of five rounds, run and bare loop taking turns.
Ergebnis EngineMessen(const QString& ordner, const QString& name, const QString& reporttext,
                      Kartei& kartei) {
    Systemdrucker mass(ordner, QStringLiteral("mass"), Systemdrucker::Ziel::Pdf);
    Aufnahme aufnahme(mass);
    {
        Reportdefinition report = ReportLesen(reporttext).definition;
        Druck d(report, aufnahme, kartei, Druckprogramm::Merkwerk);
        KartenDrucken(d, {1, kKarten, false, true, SeitenGesamt(1, kKarten, d.zellen)});
    }
    Ergebnis e;
    for (int runde = 0; runde < 5; ++runde) {
        Laufen(e, ordner, name, reporttext, kartei);
        Messen(e.schleife, [&] {
            BlankZeichnen(QDir(ordner).filePath(name + QStringLiteral("-schleife.pdf")),
                          aufnahme.zuege);
        });
    }
    return e;
}

} // namespace

int main(int argc, char** argv) {
    // The PDF writer takes and frees large buffers for every sheet; with
    // glibc's moving thresholds that turns into mmap and page faults whose
    // count depends on what ran before. Fixed thresholds give both loops the
    // same allocator.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    StilleDialoge dialoge;
    Systemuhr zeit;
    Dienste dienste;
    dienste.dialoge = &dialoge;
    dienste.uhr = &zeit;
    DiensteSetzen(dienste);

    if (argc > 2) kKarten = QString::fromLocal8Bit(argv[2]).toInt();
    QTemporaryDir temp;
    const QString ordner = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    QDir().mkpath(ordner);
    Kartei kartei;

    bool gut = true;
    for (const auto& [name, text] :
         {std::pair{QStringLiteral("Vorderseite"), kVorderseite},
          std::pair{QStringLiteral("Inhaltsverzeichnis"), kInhaltsverzeichnis}}) {
        if (argc > 3 && name != QString::fromLocal8Bit(argv[3])) continue;
        const Ergebnis e = EngineMessen(ordner, name, text, kartei);
        const double verhaeltnis = e.lauf.cpu / e.schleife.cpu;
        std::printf("%-18s %5d Blaetter: Lauf %.2f s CPU / %.2f s (%.0f Blaetter/s), nackte "
                    "Schleife %.2f s "
                    "CPU / %.2f s, Verhaeltnis (CPU) %.2f%s\n",
                    qPrintable(name), e.blaetter, e.lauf.cpu, e.lauf.wand, e.blaetter / e.lauf.wand,
                    e.schleife.cpu, e.schleife.wand, verhaeltnis,
                    verhaeltnis <= 1.5 ? "" : "  (ueber 1.5)");
        gut = gut && verhaeltnis <= 1.5;
        if (name != QStringLiteral("Vorderseite")) continue;

        QProcess p;
        p.start(QStringLiteral("pdftotext"), {e.pdf, QStringLiteral("-")});
        p.waitForFinished(-1);
        const QString inhalt = QString::fromUtf8(p.readAllStandardOutput());
        std::vector<bool> gesehen(kKarten + 1, false);
        const QRegularExpression nummer(QStringLiteral("12\\.03\\.98 \\((\\d+)\\)"));
        for (auto it = nummer.globalMatch(inhalt); it.hasNext();) {
            const int n = it.next().captured(1).toInt();
            if (n >= 1 && n <= kKarten) gesehen[size_t(n)] = true;
        }
        int fehlen = 0;
        for (int n = 1; n <= kKarten; ++n)
            fehlen += gesehen[size_t(n)] ? 0 : 1;
        std::printf("pdftotext: %d von %d Kartennummern gefunden\n", kKarten - fehlen, kKarten);
        gut = gut && fehlen == 0;
    }

    if (argc <= 3 || QString::fromLocal8Bit(argv[3]) == QStringLiteral("Programm")) {
        const Pfadergebnis e = ProgrammpfadMessen(ordner, kKarten, 3);
        // CPU time, as for the engine above: the machine may be busy with
        // other work; the wall clock is printed beside it.
        const double blank = e.lesen.cpu + e.zeichnen.cpu;
        const double verhaeltnis = e.lauf.cpu / blank;
        std::printf("Programm (Rueckseite, Alle) %5d Blaetter: Lauf %.2f s CPU / %.2f s "
                    "(%.0f Blaetter/s), blank %.2f s CPU (lesen %.2f s, zeichnen %.2f s) / "
                    "%.2f s, Verhaeltnis (CPU) %.2f, (Uhr) %.2f%s\n",
                    e.blaetter, e.lauf.cpu, e.lauf.wand, e.blaetter / e.lauf.wand, blank,
                    e.lesen.cpu, e.zeichnen.cpu, e.lesen.wand + e.zeichnen.wand, verhaeltnis,
                    e.lauf.wand / (e.lesen.wand + e.zeichnen.wand),
                    verhaeltnis <= 1.5 ? "" : "  (ueber 1.5)");
        gut = gut && verhaeltnis <= 1.5;
    }
    return gut ? 0 : 1;
}
