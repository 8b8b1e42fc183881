// RTFAufbauen on any plain text with any byte string as Formatkette. Besides
// crashes and sanitizer findings it checks that a document built from a
// Formatkette of ordinary codes gives back its plain text.

#include "gemeinsam/dienste.h"
#include "merkwerk/rtf/rtfcodec.h"
#include "plattform/dialoge.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Answers every box at once: Ignore for errors, OK otherwise.
class StilleDialoge : public Dialoge {
  public:
    Knopf Nachricht(const QString&, Knoepfe knoepfe, Symbol, int, const QString&) override {
        if (knoepfe == Knoepfe::BeendenWiederholenIgnorieren) return Knopf::Ignorieren;
        if (knoepfe == Knoepfe::JaNein || knoepfe == Knoepfe::JaNeinAbbrechen) return Knopf::Nein;
        return Knopf::OK;
    }
    std::optional<QString> Eingabe(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

StilleDialoge g_dialoge;

// Ascending records inside the text, none of them a font table.
bool Gewoehnlich(const QByteArray& kette, qsizetype textlaenge) {
    QList<Formatsatz> saetze;
    if (!FormatsaetzeLesen(kette, saetze)) return false;
    int vorher = 0;
    for (const Formatsatz& s : saetze) {
        if (s.position < vorher || s.position > textlaenge) return false;
        if (s.codes.contains(char(Formatcode::Schrifttabelle))) return false;
        vorher = s.position;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Dienste d;
    d.dialoge = &g_dialoge;
    d.beenden = [](int) { std::abort(); };
    DiensteSetzen(d);
    return 0;
}

// Byte 0: bit 0 document form, bit 1 text as raw UTF-16 instead of Latin-1;
// bytes 1 and 2: length of the Formatkette, which follows; the rest is the
// plain text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse < 3) return 0;
    const bool dokument = daten[0] & 1;
    const size_t laenge = std::min<size_t>(size_t(daten[1]) << 8 | daten[2], groesse - 3);
    const QByteArray kette(reinterpret_cast<const char*>(daten + 3), qsizetype(laenge));
    const char* rest = reinterpret_cast<const char*>(daten + 3 + laenge);
    const qsizetype n = qsizetype(groesse - 3 - laenge);
    const QString text = (daten[0] & 2) ? QString(reinterpret_cast<const QChar*>(rest), n / 2)
                                        : QString::fromLatin1(rest, n);

    const QString rtf = RTFAufbauen(text, kette, dokument);
    if (dokument && Gewoehnlich(kette, text.size())) {
        QString zurueck;
        QByteArray kette2;
        RTFZerlegen(rtf, zurueck, kette2);
        if (zurueck != text) std::abort();
    }
    return 0;
}
