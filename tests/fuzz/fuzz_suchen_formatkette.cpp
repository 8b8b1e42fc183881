// Any Formatkette from the card file through the adjustment of a
// replacement: no read outside the data, the records keep their codes and
// order, and cutting keeps a prefix.

#include "merkwerk/rtf/rtfcodec.h"
#include "merkwerk/suchen/ersetzen.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    if (laenge < 6) return 0;
    const int stelle = 1 + (daten[0] << 8 | daten[1]);
    const int alt = daten[2] << 8 | daten[3];
    const int neu = daten[4] << 8 | daten[5];
    const QByteArray kette(reinterpret_cast<const char*>(daten + 6), int(laenge - 6));

    const QByteArray anfang = FormatketteAnfang(kette);
    if (!kette.startsWith(anfang)) std::abort();

    const QByteArray verschoben = FormatketteVerschieben(kette, stelle, alt, neu);
    QList<Formatsatz> vorher, nachher;
    const bool ganz = FormatsaetzeLesen(kette, vorher);
    FormatsaetzeLesen(verschoben, nachher);
    if (nachher.size() > vorher.size()) std::abort();
    bool aufsteigend = ganz;
    for (qsizetype i = 1; i < vorher.size(); ++i)
        if (vorher[i].position < vorher[i - 1].position) aufsteigend = false;
    for (qsizetype i = 0; i < nachher.size(); ++i) {
        if (nachher[i].codes != vorher[i].codes) std::abort();
        if (aufsteigend && i > 0 && nachher[i].position < nachher[i - 1].position) std::abort();
    }
    return 0;
}
