// The rich-text field's RTF reader on any input, without a widget. Besides
// crashes it checks that what the writer makes of a read document reads
// back to the same RTF.

#include "plattform/rtfleser.h"
#include "plattform/rtfschreiber.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool Lesen(const QString& rtf, QTextDocument& dok) {
    dok.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    return richtext::RTFLesen(rtf, dok) == richtext::Leseergebnis::Gelesen;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_richtextfeld";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse == 0) return 0;
    // The first byte chooses how the rest becomes text: every byte a
    // character, or UTF-8 for characters beyond Latin-1.
    const char* rest = reinterpret_cast<const char*>(daten + 1);
    const qsizetype laenge = qsizetype(groesse - 1);
    const QString rtf =
        (daten[0] & 1) ? QString::fromUtf8(rest, laenge) : QString::fromLatin1(rest, laenge);
    QTextDocument erstes;
    if (!Lesen(rtf, erstes)) return 0;
    const QString einmal = richtext::RTFSchreiben(erstes);
    QTextDocument zweites;
    if (!Lesen(einmal, zweites)) std::abort();
    const QString zweimal = richtext::RTFSchreiben(zweites);
    if (zweimal != einmal) {
        std::fprintf(stderr, "einmal:  %s\nzweimal: %s\n", qPrintable(einmal), qPrintable(zweimal));
        std::abort();
    }
    return 0;
}
