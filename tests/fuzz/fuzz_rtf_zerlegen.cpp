// RTFZerlegen on any text. Besides crashes and sanitizer findings it checks
// that the Formatkette is well formed and that writing and reading it again
// gives the same plain text and the same format records. Font texts are left
// out of that comparison, and a header whose font texts hold braces skips
// it: a broken declaration (one without its ";" takes the colour table in,
// a backslash before a character above 127) may read back differently.

#include "gemeinsam/dienste.h"
#include "merkwerk/rtf/rtfcodec.h"
#include "plattform/dialoge.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Answers every box at once: Ignore for errors, OK otherwise.
class StilleDialoge : public Dialoge {
  public:
    int meldungen = 0;
    Knopf Nachricht(const QString&, Knoepfe knoepfe, Symbol, int, const QString&) override {
        ++meldungen;
        if (knoepfe == Knoepfe::BeendenWiederholenIgnorieren) return Knopf::Ignorieren;
        if (knoepfe == Knoepfe::JaNein || knoepfe == Knoepfe::JaNeinAbbrechen) return Knopf::Nein;
        return Knopf::OK;
    }
    std::optional<QString> Eingabe(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

StilleDialoge g_dialoge;

// Byte 0 picks the reading of the rest: even as Latin-1 (RTF syntax is
// easy to hit), odd as raw UTF-16.
QString Eingabe(const uint8_t* daten, size_t groesse) {
    if (groesse == 0) return {};
    const char* rest = reinterpret_cast<const char*>(daten + 1);
    const qsizetype n = qsizetype(groesse - 1);
    if (daten[0] % 2 == 0) return QString::fromLatin1(rest, n);
    return QString(reinterpret_cast<const QChar*>(rest), n / 2);
}

// The records, with a font table record reduced to its code.
QList<QPair<int, QByteArray>> OhneSchriften(const QList<Formatsatz>& saetze) {
    QList<QPair<int, QByteArray>> ergebnis;
    for (const Formatsatz& s : saetze) {
        const qsizetype schriften = s.codes.indexOf(char(Formatcode::Schrifttabelle));
        ergebnis.append({s.position, schriften < 0 ? s.codes : s.codes.left(schriften + 1)});
    }
    return ergebnis;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Dienste d;
    d.dialoge = &g_dialoge;
    d.beenden = [](int) { std::abort(); };
    DiensteSetzen(d);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    QString text;
    QByteArray kette;
    RTFZerlegen(Eingabe(daten, groesse), text, kette);

    QList<Formatsatz> saetze;
    if (!FormatsaetzeLesen(kette, saetze)) std::abort();
    int vorher = 0;
    for (const Formatsatz& s : saetze) {
        if (s.codes.isEmpty() || s.position < vorher || s.position > text.size()) std::abort();
        vorher = s.position;
    }

    if (!saetze.isEmpty() && saetze[0].codes.startsWith(char(Formatcode::Schrifttabelle)) &&
        (saetze[0].codes.contains('{') || saetze[0].codes.contains('}')))
        return 0;

    g_dialoge.meldungen = 0;
    const QString rtf = RTFAufbauen(text, kette, true);
    if (g_dialoge.meldungen != 0) std::abort();
    QString text2;
    QByteArray kette2;
    RTFZerlegen(rtf, text2, kette2);
    if (text2 != text) std::abort();
    QList<Formatsatz> saetze2;
    FormatsaetzeLesen(kette2, saetze2);
    if (OhneSchriften(saetze2) != OhneSchriften(saetze)) std::abort();
    return 0;
}
