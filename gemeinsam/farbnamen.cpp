/*
 * Builds the list of names and RGB values once, on the first call, from Farbliste and FarbeRgb.
 */
#include "gemeinsam/farbnamen.h"

#include "format/farbliste.h"

const std::vector<Farbname>& Farbnamen() {
    static const std::vector<Farbname> liste = [] {
        std::vector<Farbname> l;
        for (int i = 0; i < FarbAnzahl; ++i)
            l.push_back({Farbliste()[size_t(i)].name, FarbeRgb(i)});
        return l;
    }();
    return liste;
}
