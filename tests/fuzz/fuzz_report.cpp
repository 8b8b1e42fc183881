// ReportDateiZerlegen and ReportLesen on any bytes. Besides crashes and
// sanitizer findings it checks that the text ReportText writes reads back
// as the same definition, and that a file written from it reads back with
// the same name and definition.

#include "drucken/druck.h"
#include "drucken/report.h"
#include "plattform/codepage1252.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool Gleich(const Reportdefinition& a, const Reportdefinition& b) {
    if (a.seite != b.seite || a.objekte.size() != b.objekte.size()) return false;
    for (size_t i = 0; i < a.objekte.size(); ++i) {
        const Reportobjekt& x = a.objekte[i];
        const Reportobjekt& y = b.objekte[i];
        if (x.wert != y.wert || x.schrift != y.schrift || x.inhalt != y.inhalt) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    const QByteArray bytes(reinterpret_cast<const char*>(daten), qsizetype(groesse));
    const ReportDatei datei = ReportDateiZerlegen(bytes, Druckprogramm::Merkwerk);
    const QString text = datei.gueltig ? datei.text : cp1252::Dekodieren(bytes);

    const ReportLesung r = ReportLesen(text);
    if (r.letztesObjekt != r.definition.LetztesObjekt() || r.letztesObjekt >= kMaxObjekte)
        std::abort();
    const Zellenmasse z = ZellenBerechnen(r.definition.seite);
    if (z.jeSeite < 0) std::abort();
    if (SeitenGesamt(1, 32000, z) < 0) std::abort();

    const ReportLesung wieder = ReportLesen(ReportText(r.definition));
    if (!wieder.seitenzeile || !Gleich(r.definition, wieder.definition)) std::abort();

    if (datei.gueltig) {
        // The bytes ReportDateiSchreiben would write.
        const QByteArray geschrieben =
            cp1252::Kodieren(QStringLiteral("Merkwerk\r\n") + datei.name + QStringLiteral("\r\n") +
                             ReportText(r.definition) + QStringLiteral("\r\n"));
        const ReportDatei neu = ReportDateiZerlegen(geschrieben, Druckprogramm::Merkwerk);
        if (!neu.gueltig || neu.name != datei.name) std::abort();
        if (!Gleich(ReportLesen(neu.text).definition, r.definition)) std::abort();
    }
    return 0;
}
