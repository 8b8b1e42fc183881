// The pieces of the RTF export on any plain text with any byte string as
// Formatkette (font table records included). Besides crashes and sanitizer
// findings it checks that whatever a card holds, the document stays ASCII
// and every piece keeps its groups balanced and ends no control symbol
// half-way, so that no card can break the document around it.

#include "gemeinsam/dienste.h"
#include "merkwerk/export/rtfdokument.h"
#include "plattform/dialoge.h"

#include <cstdint>
#include <cstdlib>

namespace {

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

// ASCII, groups balanced, no backslash left open at the end.
void Pruefen(const QByteArray& stueck) {
    int tiefe = 0;
    for (qsizetype i = 0; i < stueck.size(); ++i) {
        const char c = stueck[i];
        if (static_cast<unsigned char>(c) > 127) std::abort();
        if (c == '\\') {
            if (i + 1 >= stueck.size()) std::abort();
            ++i; // the next character is never a group brace
        } else if (c == '{') {
            ++tiefe;
        } else if (c == '}') {
            if (--tiefe < 0) std::abort();
        }
    }
    if (tiefe != 0) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Dienste d;
    d.dialoge = &g_dialoge;
    d.beenden = [](int) { std::abort(); };
    DiensteSetzen(d);
    return 0;
}

// Byte 0: the tree level; bytes 1 and 2: length of the Formatkette, which
// follows; the rest is the plain text as Latin-1.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    if (groesse < 3) return 0;
    const int ebene = daten[0] % 34;
    const size_t laenge = std::min<size_t>(size_t(daten[1]) << 8 | daten[2], groesse - 3);
    const QByteArray kette(reinterpret_cast<const char*>(daten + 3), qsizetype(laenge));
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(daten + 3 + laenge),
                                             qsizetype(groesse - 3 - laenge));

    Exportschriften schriften;
    schriften.Sammeln(kette);
    schriften.StandardFestlegen();
    QByteArray stueck;
    KopfSchreiben(stueck, schriften, QDate(2025, 3, 7));
    // The header leaves the document's own group open.
    stueck += '}';
    Pruefen(stueck);
    stueck.clear();
    BegriffsblockSchreiben(stueck, ebene, text, kette, schriften);
    Pruefen(stueck);
    stueck.clear();
    DefinitionsblockSchreiben(stueck, text, kette, schriften);
    Pruefen(stueck);
    stueck.clear();
    GrafikzeileSchreiben(stueck, text, schriften);
    Pruefen(stueck);
    stueck.clear();
    KartenzeileSchreiben(stueck, {1, text.left(8), text, text}, schriften);
    Pruefen(stueck);
    return 0;
}
