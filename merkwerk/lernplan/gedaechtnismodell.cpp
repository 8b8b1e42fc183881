/*
 * Implements the memory model's formulas over a 21-weight array: a power-law forgetting curve, its
 * inverse for the review interval, and the rules that turn a rating into new stability and
 * difficulty. NaechstesGedaechtnis is the entry point. It starts a new card from the initial
 * values; otherwise it bounds the old state, picks the same-day, forgetting or recall rule for
 * stability, and then updates difficulty. Every result passes through the stability or difficulty
 * bounds, so out-of-range stored values are pulled in before use.
 */
#include "gedaechtnismodell.h"

#include <algorithm>
#include <cmath>

namespace {

// The enum values are 1 to 4, so Wert(n) - 3 is -2 for Nein, -1 for Schwer, 0 for Ja and +1 for
// Leicht.
int Wert(Note n) {
    return int(n);
}

// The curve is (1 + faktor * t / S)^-w20, with the factor chosen so that
// the chance of recall is 90 % after S days.
double Abfall(const Modellparameter& w) {
    return -w[20];
}
double Faktor(const Modellparameter& w) {
    // At t = S the curve gives (1 + (0.9^(1/a) - 1))^a = 0.9, where a is Abfall, whatever the
    // value of w[20].
    return std::pow(0.9, 1.0 / Abfall(w)) - 1.0;
}

double StabilitaetBegrenzen(double s) {
    return std::clamp(s, StabilitaetMinimum, StabilitaetMaximum);
}
double SchwierigkeitBegrenzen(double d) {
    return std::clamp(d, SchwierigkeitMinimum, SchwierigkeitMaximum);
}

// The difficulty of a first rating before it is bounded; the pull towards
// the "Leicht" value uses it unbounded.
double RoheAnfangsschwierigkeit(Note n, const Modellparameter& w) {
    // For Nein the exponent is 0 and exp gives 1, so the raw difficulty is exactly w[4]; each
    // higher grade subtracts a larger exponential term.
    return w[4] - std::exp(w[5] * (Wert(n) - 1)) + 1.0;
}

} // namespace

const Modellparameter& Standardparameter() {
    static const Modellparameter w = {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                      0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                      1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
    return w;
}

double Abrufwahrscheinlichkeit(double tage, double stabilitaet, const Modellparameter& w) {
    // The negated test also sends NaN days to 1, as if the card had been rated just now.
    if (!(tage > 0)) return 1.0;
    const double s = StabilitaetBegrenzen(stabilitaet);
    return std::pow(1.0 + Faktor(w) * tage / s, Abfall(w));
}

double Wiederholungsabstand(double stabilitaet, double behalten, const Modellparameter& w) {
    const double r = std::clamp(behalten, 0.01, 0.99);
    // Inverse of the curve: solving r = (1 + f*t/S)^a for t gives S/f * (r^(1/a) - 1), so behalten
    // 0.9 yields exactly the stability. The clamp keeps r away from 0 and 1.
    return stabilitaet / Faktor(w) * (std::pow(r, 1.0 / Abfall(w)) - 1.0);
}

double Anfangsstabilitaet(Note n, const Modellparameter& w) {
    // The grade indexes the first four weights: Nein takes w[0], Leicht takes w[3].
    return StabilitaetBegrenzen(w[size_t(Wert(n) - 1)]);
}

double Anfangsschwierigkeit(Note n, const Modellparameter& w) {
    return SchwierigkeitBegrenzen(RoheAnfangsschwierigkeit(n, w));
}

double NaechsteSchwierigkeit(double d, Note n, const Modellparameter& w) {
    // Ja gives no step, Nein raises d by 2*w[6], Schwer by w[6], and Leicht lowers it by w[6]. The
    // damping scales the step by (10 - d)/9, so the full step applies at d = 1 and none at d = 10.
    const double schritt = -w[6] * (Wert(n) - 3);
    // The closer to 10, the smaller a step up.
    const double gedaempft = d + schritt * (10.0 - d) / 9.0;
    // w[7] pulls the damped value that share of the way toward the unbounded initial difficulty of
    // Leicht.
    const double zurueck =
        w[7] * RoheAnfangsschwierigkeit(Note::Leicht, w) + (1 - w[7]) * gedaempft;
    return SchwierigkeitBegrenzen(zurueck);
}

double StabilitaetNachAbruf(double d, double s, double r, Note n, const Modellparameter& w) {
    const double schwer = n == Note::Schwer ? w[15] : 1.0;
    const double leicht = n == Note::Leicht ? w[16] : 1.0;
    // At r = 1 the exp term is 0 and stability stays unchanged. The factor (11 - d) lets a card of
    // difficulty 1 grow ten times as fast as one of difficulty 10 at equal s and r.
    const double zuwachs = std::exp(w[8]) * (11.0 - d) * std::pow(s, -w[9]) *
                           (std::exp(w[10] * (1.0 - r)) - 1.0) * schwer * leicht;
    return StabilitaetBegrenzen(s * (1.0 + zuwachs));
}

double StabilitaetNachVergessen(double d, double s, double r, const Modellparameter& w) {
    const double neu = w[11] * std::pow(d, -w[12]) * (std::pow(s + 1.0, w[13]) - 1.0) *
                       std::exp(w[14] * (1.0 - r));
    // Cap derived from the old stability; the min below keeps the formula's value from going above
    // it.
    const double obergrenze = s / std::exp(w[17] * w[18]);
    return StabilitaetBegrenzen(std::min(neu, obergrenze));
}

double StabilitaetGleicherTag(double s, Note n, const Modellparameter& w) {
    // For Ja the factor is exp(w[17]*w[18]) * s^-w[19], so a card with larger stability gains less
    // from a same-day repeat.
    double faktor = std::exp(w[17] * (Wert(n) - 3 + w[18])) * std::pow(s, -w[19]);
    // A right answer never lowers the stability.
    if (n == Note::Ja || n == Note::Leicht) faktor = std::max(faktor, 1.0);
    return StabilitaetBegrenzen(s * faktor);
}

Gedaechtnis NaechstesGedaechtnis(const std::optional<Gedaechtnis>& alt, int tage, Note n,
                                 const Modellparameter& w) {
    // A new card ignores tage; its state depends on the grade alone.
    if (!alt) return {Anfangsstabilitaet(n, w), Anfangsschwierigkeit(n, w)};
    const double d = SchwierigkeitBegrenzen(alt->schwierigkeit);
    const double s = StabilitaetBegrenzen(alt->stabilitaet);
    Gedaechtnis neu;
    // Zero or negative days, as after a clock set back, count as a repeat on the same day.
    if (tage <= 0) {
        neu.stabilitaet = StabilitaetGleicherTag(s, n, w);
    } else {
        const double r = Abrufwahrscheinlichkeit(tage, s, w);
        neu.stabilitaet = n == Note::Nein ? StabilitaetNachVergessen(d, s, r, w)
                                          : StabilitaetNachAbruf(d, s, r, n, w);
    }
    // Difficulty is updated from the bounded old value on every path, including the same-day one.
    neu.schwierigkeit = NaechsteSchwierigkeit(d, n, w);
    return neu;
}
