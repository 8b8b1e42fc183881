// Throughput of the rich-text codec on documents of 1 KiB, 32 KiB and 1 MiB
// with a format change every 10 characters, and whether the cost per byte
// stays linear. Exits with 1 when a 1 MiB byte costs more than twice a 1 KiB
// byte.

#include "merkwerk/rtf/rtfcodec.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A document as the rich-text field writes it: 10 characters of text after
// every format group, now and then an umlaut, a brace or a paragraph end.
QString Dokument(qsizetype groesse) {
    QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"
        "{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\fswiss\\fprq2 Arial;}}\r\n"
        "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n\\deflang2055\\pard");
    const QString gruppen[] = {QStringLiteral("\\plain\\f2\\fs20 "),
                               QStringLiteral("\\plain\\f2\\fs24\\b\\cf1 "),
                               QStringLiteral("\\plain\\f2\\fs20\\i\\ul ")};
    const QString texte[] = {QStringLiteral("Gr\\'fcn rot, "), QStringLiteral("Karte \\{1\\} "),
                             QStringLiteral("Begriffe\\par "), QStringLiteral("Stapel mit ")};
    const QString ende = QStringLiteral("\r\n\\par }");
    rtf.reserve(groesse + 100);
    for (int i = 0; rtf.size() + ende.size() < groesse; ++i) {
        rtf += gruppen[i % 3];
        rtf += texte[i % 4];
    }
    rtf += ende;
    return rtf;
}

// Median seconds per call over several batches of at least 50 ms each.
template <class F> double Messen(F&& aufruf) {
    QElapsedTimer uhr;
    uhr.start();
    aufruf();
    const qint64 einmal = std::max<qint64>(uhr.nsecsElapsed(), 1);
    const int je = int(std::max<qint64>(1, 50'000'000 / einmal));
    std::vector<double> zeiten;
    for (int lauf = 0; lauf < 7; ++lauf) {
        uhr.restart();
        for (int i = 0; i < je; ++i)
            aufruf();
        zeiten.push_back(double(uhr.nsecsElapsed()) / 1e9 / je);
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[zeiten.size() / 2];
}

} // namespace

int main() {
    struct Ergebnis {
        const char* name;
        qsizetype groesse;
        double zerlegen; // seconds per byte
        double aufbauen;
    };
    std::vector<Ergebnis> ergebnisse;
    std::printf("%-8s %10s %10s %9s %14s %14s\n", "Größe", "RTF-Bytes", "Klartext", "Sätze",
                "Zerlegen MB/s", "Aufbauen MB/s");
    for (auto [name, groesse] :
         {std::pair{"1 KiB", qsizetype(1024)}, std::pair{"32 KiB", qsizetype(32 * 1024)},
          std::pair{"1 MiB", qsizetype(1024 * 1024)}}) {
        const QString rtf = Dokument(groesse);
        QString text;
        QByteArray kette;
        RTFZerlegen(rtf, text, kette);
        QList<Formatsatz> saetze;
        FormatsaetzeLesen(kette, saetze);
        const QString gebaut = RTFAufbauen(text, kette, true);

        const double tz = Messen([&] {
            QString t;
            QByteArray k;
            RTFZerlegen(rtf, t, k);
        });
        const double ta = Messen([&] { (void)RTFAufbauen(text, kette, true); });
        const Ergebnis e{name, rtf.size(), tz / double(rtf.size()), ta / double(gebaut.size())};
        ergebnisse.push_back(e);
        std::printf("%-8s %10lld %10lld %9lld %14.1f %14.1f\n", name, (long long)rtf.size(),
                    (long long)text.size(), (long long)saetze.size(), 1e-6 / e.zerlegen,
                    1e-6 / e.aufbauen);
    }
    const double vz = ergebnisse.back().zerlegen / ergebnisse.front().zerlegen;
    const double va = ergebnisse.back().aufbauen / ergebnisse.front().aufbauen;
    std::printf("Kosten je Byte 1 MiB / 1 KiB: Zerlegen %.2f, Aufbauen %.2f (Grenze 2)\n", vz, va);
    return (vz > 2.0 || va > 2.0) ? 1 : 0;
}
