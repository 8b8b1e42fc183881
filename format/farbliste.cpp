/*
 * Builds the named list of the 16 program colours once from the shared RGB table, and converts
 * between an index, a name and a packed colour value with red in the low byte and blue in the high
 * byte.
 */
#include "farbliste.h"

const std::array<Farbeintrag, FarbAnzahl>& Farbliste() {
    // The list is built on the first call and then kept; each name matches kFarbanteile by
    // position.
    static const std::array<Farbeintrag, FarbAnzahl> liste = [] {
        const std::array<QString, FarbAnzahl> namen = {
            QStringLiteral("Schwarz"),   QStringLiteral("Blau"),       QStringLiteral("Zyan"),
            QStringLiteral("Grün"),      QStringLiteral("Magenta"),    QStringLiteral("Rot"),
            QStringLiteral("Gelb"),      QStringLiteral("Weiss"),      QStringLiteral("Dunkelblau"),
            QStringLiteral("Blaugrün"),  QStringLiteral("Dunkelgrün"), QStringLiteral("Violett"),
            QStringLiteral("Dunkelrot"), QStringLiteral("Ocker"),      QStringLiteral("Dunkelgrau"),
            QStringLiteral("Hellgrau"),
        };
        std::array<Farbeintrag, FarbAnzahl> l;
        for (size_t i = 0; i < l.size(); ++i)
            l[i] = {namen[i], kFarbanteile[i].rot, kFarbanteile[i].gruen, kFarbanteile[i].blau};
        return l;
    }();
    return liste;
}

qint32 Farbwert(int index) {
    if (index < 0 || index >= FarbAnzahl) return 0;
    const Farbanteile& f = kFarbanteile[size_t(index)];
    // Index 8 (0, 0, 128) gives 65536 × 128 = 8388608, and index 5 (255, 0, 0) gives 255.
    return f.rot + 256 * f.gruen + 65536 * f.blau;
}

qint32 FarbwertVonName(const QString& name) {
    const auto& liste = Farbliste();
    for (int i = 0; i < FarbAnzahl; ++i) {
        if (liste[size_t(i)].name == name) return Farbwert(i);
    }
    // An unknown name gives the same 0 as Schwarz.
    return 0;
}

int FarbindexVonWert(qint32 wert) {
    for (int i = 0; i < FarbAnzahl; ++i) {
        // All 16 values differ, so at most one index matches.
        if (Farbwert(i) == wert) return i;
    }
    return -1;
}
