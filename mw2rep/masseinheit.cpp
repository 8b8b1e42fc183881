#include "masseinheit.h"

#include "gemeinsam/zahlleser.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

struct Massdaten {
    float faktor;
    const char* name;
    const char* menu;
    int stellen; // decimals MassRunden keeps
};

constexpr std::array<Massdaten, kEinheiten> kMasse = {{
    {1.0f, "twip", "&Twip", 0},
    {20.0f, "pixel", "&Point", 0},
    {1440.0f, "inch", "&Inch", 3},
    {56.69f, "mm", "&Millimeter", 1},
    {566.92f, "cm", "&Zentimeter", 2},
}};

const Massdaten& Daten(Einheit e) {
    const int i = int(e);
    return kMasse[size_t(i >= 0 && i < kEinheiten ? i : int(Einheit::Millimeter))];
}

} // namespace

float Faktor(Einheit e) {
    return Daten(e).faktor;
}

QString MasseinheitName(Einheit e) {
    return QString::fromLatin1(Daten(e).name);
}

QString EinheitMenuText(Einheit e) {
    return QString::fromLatin1(Daten(e).menu);
}

double MassRunden(double wert, Einheit e) {
    // Whole numbers stay as they are; so do values too large for a fraction.
    if (!std::isfinite(wert) || wert == std::floor(wert)) return wert;
    const double skala = std::pow(10.0, Daten(e).stellen);
    return std::floor(wert * skala + 0.5) / skala;
}

QString ZahlText(double wert) {
    if (wert == 0 || !std::isfinite(wert)) return QStringLiteral("0");
    return QString::number(wert, 'g', 15);
}

double DezimalLesen(QStringView text) {
    // A German user types a comma as often as a point.
    const Zahlfund f = ZahlFinden(text, {.komma = true});
    // More digits than a double holds change nothing but the exponent.
    return f.ganz.size() > 300 ? 0 : f.Wert();
}

int TwipsVon(double zahl, Einheit e) {
    const double twips = std::floor(zahl * double(Faktor(e)) + 0.499);
    if (!(twips >= double(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    if (twips > double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return int(twips);
}

double EinheitVon(qint64 twips, Einheit e) {
    return MassRunden(double(twips) / double(Faktor(e)), e);
}
