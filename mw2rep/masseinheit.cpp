#include "masseinheit.h"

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
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype anfang = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    auto ziffer = [&](qsizetype k) {
        return k < n && text[k] >= QLatin1Char('0') && text[k] <= QLatin1Char('9');
    };
    bool gefunden = false;
    // More digits than a double holds change nothing but the exponent.
    int ziffern = 0;
    for (; ziffer(i); ++i)
        gefunden = true, ++ziffern;
    // A German user types a comma as often as a point.
    const qsizetype komma = i;
    if (i < n && (text[i] == QLatin1Char('.') || text[i] == QLatin1Char(','))) {
        ++i;
        for (; ziffer(i); ++i)
            gefunden = true;
    }
    if (!gefunden || ziffern > 300) return 0;
    QString zahl = text.mid(anfang, i - anfang).toString();
    if (komma - anfang < zahl.size()) zahl[komma - anfang] = QLatin1Char('.');
    bool ok = false;
    const double wert = zahl.toDouble(&ok);
    return ok ? wert : 0;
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
