/*
 * Fits the memory model's weights to one learner's review log. NachKarten groups the log by card
 * and sorts each card's ratings by time. Guete replays each card through NaechstesGedaechtnis and
 * scores the predicted chance of recall against the actual grade for each rating on a later day.
 * ParameterAnpassen repeats that scoring to estimate gradients by central differences and moves
 * the weights with Adam inside kGrenzen. It gives back new weights only when they beat the loss of
 * the start.
 */
#include "parameteranpassung.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

// Bounds that keep every weight where the formulas stay meaningful.
constexpr std::array<std::pair<double, double>, ParameterAnzahl> kGrenzen = {{
    {0.001, 100}, {0.001, 100},  {0.001, 100}, {0.001, 100},  // first stabilities
    {1, 10},      {0.001, 4},    {0.001, 4},   {0.001, 0.75}, // difficulty
    {0, 4.5},     {0, 0.8},      {0.001, 3.5},                // growth after a recall
    {0.001, 5},   {0.001, 0.25}, {0.001, 0.9}, {0, 4},        // after forgetting
    {0, 1},       {1, 6},                                     // "Schwer", "Leicht"
    {0, 2},       {0, 2},        {0, 0.8},                    // same day
    {0.1, 0.8},                                               // decay of the curve
}};

// The log as each card's ratings in time order.
std::vector<std::vector<const Wiederholung*>> NachKarten(const std::vector<Wiederholung>& log) {
    // std::map keeps the cards in key order, so the result is the same for any order of the log;
    // the pointers point into log, which must outlive the result.
    std::map<qint32, std::vector<const Wiederholung*>> karten;
    // Rows with an invalid time are dropped here, so they neither get a prediction nor change a
    // card's state.
    for (const Wiederholung& w : log)
        if (w.zeit.isValid()) karten[w.karte].push_back(&w);
    std::vector<std::vector<const Wiederholung*>> folge;
    folge.reserve(karten.size());
    for (auto& [karte, v] : karten) {
        // The stable sort keeps rows with equal times in their log order, so they are replayed as
        // they stand.
        std::stable_sort(v.begin(), v.end(), [](const Wiederholung* a, const Wiederholung* b) {
            return a->zeit < b->zeit;
        });
        folge.push_back(std::move(v));
    }
    return folge;
}

Bewertungsguete Guete(const std::vector<std::vector<const Wiederholung*>>& karten,
                      const Modellparameter& w) {
    Bewertungsguete g;
    double verlust = 0, vorhersage = 0, gewusst = 0;
    for (const auto& folge : karten) {
        // Empty until the card's first rating, which therefore gets no prediction and starts the
        // state at 142.
        std::optional<Gedaechtnis> m;
        QDate letzte;
        for (const Wiederholung* r : folge) {
            const QDate tag = r->zeit.date();
            // Days since the card's previous rating, 0 for its first and never negative; a rating
            // on the 10th after one on the 3rd gives 7.
            const int tage = m ? int(std::max<qint64>(0, letzte.daysTo(tag))) : 0;
            // Same-day ratings (tage 0) are not scored but still update the state at 142.
            if (m && tage > 0) {
                // The clamp keeps both logarithms finite; one rating adds at most -ln(1e-6), about
                // 13.8, to the loss.
                const double p =
                    std::clamp(Abrufwahrscheinlichkeit(tage, m->stabilitaet, w), 1e-6, 1 - 1e-6);
                // Only Nein counts as forgotten; every other grade counts as known.
                const bool ja = r->note != Note::Nein;
                verlust -= ja ? std::log(p) : std::log(1 - p);
                vorhersage += p;
                gewusst += ja ? 1 : 0;
                ++g.bewertungen;
            }
            m = NaechstesGedaechtnis(m, tage, r->note, w);
            letzte = tag;
        }
    }
    // Without scored ratings all three means stay 0.
    if (g.bewertungen) {
        g.verlust = verlust / g.bewertungen;
        g.vorhersage = vorhersage / g.bewertungen;
        g.tatsaechlich = gewusst / g.bewertungen;
    }
    return g;
}

} // namespace

Bewertungsguete GueteBerechnen(const std::vector<Wiederholung>& log, const Modellparameter& w) {
    return Guete(NachKarten(log), w);
}

Anpassung ParameterAnpassen(const std::vector<Wiederholung>& log, const Modellparameter& start,
                            int schritte, int mindestens) {
    const auto karten = NachKarten(log);
    Anpassung a;
    a.parameter = start;
    const Bewertungsguete vorher = Guete(karten, start);
    a.bewertungen = vorher.bewertungen;
    a.verlustVorher = a.verlustNachher = vorher.verlust;
    a.vorhersageVorher = a.vorhersageNachher = vorher.vorhersage;
    a.tatsaechlich = vorher.tatsaechlich;
    // Too few scored ratings return the start unchanged with angepasst false; with the default,
    // 999 ratings are not enough, and mindestens below 1 still needs one.
    if (vorher.bewertungen < std::max(1, mindestens)) return a;

    // Adam on central differences, each step a fixed share of the weight's
    // range; the best weights seen are kept.
    Modellparameter w = start;
    // The start is first brought inside the bounds, so the descent never probes a weight outside
    // its range.
    for (size_t i = 0; i < w.size(); ++i)
        w[i] = std::clamp(w[i], kGrenzen[i].first, kGrenzen[i].second);
    std::array<double, ParameterAnzahl> m{}, v{};
    Modellparameter beste = w;
    double besterVerlust = Guete(karten, w).verlust;
    constexpr double b1 = 0.9, b2 = 0.999, lernrate = 0.02;
    for (int t = 1; t <= schritte; ++t) {
        std::array<double, ParameterAnzahl> grad{};
        for (size_t i = 0; i < w.size(); ++i) {
            const double spanne = kGrenzen[i].second - kGrenzen[i].first;
            // The probe distance is a fixed share of the range: 0.001 to 100 gives h of about
            // 0.01.
            const double h = 1e-4 * spanne;
            Modellparameter plus = w, minus = w;
            // At a bound the difference becomes one-sided; the divisor below uses the real
            // distance between the two probes.
            plus[i] = std::min(kGrenzen[i].second, w[i] + h);
            minus[i] = std::max(kGrenzen[i].first, w[i] - h);
            // When both probes coincide the gradient for this weight stays 0.
            if (plus[i] == minus[i]) continue;
            // Multiplying by the range gives the slope per whole range, so weights with wide and
            // narrow ranges move on a common scale; each step replays the log 2 * ParameterAnzahl
            // + 1 times.
            grad[i] = (Guete(karten, plus).verlust - Guete(karten, minus).verlust) /
                      (plus[i] - minus[i]) * spanne;
        }
        for (size_t i = 0; i < w.size(); ++i) {
            m[i] = b1 * m[i] + (1 - b1) * grad[i];
            v[i] = b2 * v[i] + (1 - b2) * grad[i] * grad[i];
            // Bias correction of the running averages: at t = 1 mh equals the gradient itself.
            const double mh = m[i] / (1 - std::pow(b1, t));
            const double vh = v[i] / (1 - std::pow(b2, t));
            const double spanne = kGrenzen[i].second - kGrenzen[i].first;
            // mh / sqrt(vh) is about ±1, so each weight moves at most about 2 % of its range per
            // step, e.g. about 0.014 for the range 0.1 to 0.8, and the clamp holds it inside.
            w[i] = std::clamp(w[i] - lernrate * spanne * mh / (std::sqrt(vh) + 1e-8),
                              kGrenzen[i].first, kGrenzen[i].second);
        }
        const double verlust = Guete(karten, w).verlust;
        if (verlust < besterVerlust) {
            besterVerlust = verlust;
            beste = w;
        }
    }
    // When no step beat the start, the start is returned as it was given, unclamped.
    if (besterVerlust >= vorher.verlust) return a;
    // The share actually known stays from the first scoring, since which ratings are scored does
    // not depend on the weights.
    const Bewertungsguete nachher = Guete(karten, beste);
    a.parameter = beste;
    a.angepasst = true;
    a.verlustNachher = nachher.verlust;
    a.vorhersageNachher = nachher.vorhersage;
    return a;
}
