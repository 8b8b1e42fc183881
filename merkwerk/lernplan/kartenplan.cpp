/*
 * Computes card schedules on top of the memory model: it checks a stored state before use, applies
 * a rating, and sorts and counts a range for the review and its preview. Day counts use whole
 * dates, so the time of the last rating matters only for ordering same-day repeats. No function
 * here touches storage; all read their weights, desired recall and longest interval from
 * Lernplanoptionen.
 */
#include "kartenplan.h"

#include <algorithm>
#include <cmath>

namespace {

bool Zwischen(double x, double von, double bis) {
    // Stored values are single precision; a bound read back may lie a
    // rounding step outside.
    const double spiel = 1e-4 * std::max(1.0, std::fabs(bis));
    // isfinite rejects the NaN that a null or non-numeric stored value becomes.
    return std::isfinite(x) && x >= von - spiel && x <= bis + spiel;
}

} // namespace

bool PlanPlausibel(const Planzustand& p, const QDate& heute, const Lernplanoptionen& o) {
    // The lower stability bound 0.001 minus a slack of 3.65 would let zero and negative values
    // through, hence the separate test.
    if (!Zwischen(p.stabilitaet, StabilitaetMinimum, StabilitaetMaximum) || p.stabilitaet <= 0)
        return false;
    if (!Zwischen(p.schwierigkeit, SchwierigkeitMinimum, SchwierigkeitMaximum)) return false;
    if (!p.letzte.isValid() || !p.faellig.isValid()) return false;
    const QDate letzte = p.letzte.date();
    if (letzte.year() < 1900 || letzte > heute.addYears(1)) return false;
    // A due date before the last rating or beyond the longest interval cannot come from
    // PlanBewerten.
    if (p.faellig < letzte || p.faellig > letzte.addDays(o.hoechsterAbstand)) return false;
    return p.wiederholungen >= 0 && p.vergessen >= 0;
}

int TageSeitLetzter(const Planzustand& p, const QDate& heute) {
    // daysTo is negative for a rating in the future and is clamped to 0; the upper bound 1 << 20
    // keeps the conversion to int in range for any date.
    return int(std::clamp<qint64>(p.letzte.date().daysTo(heute), 0, 1 << 20));
}

Planzustand PlanBewerten(const std::optional<Planzustand>& alt, Note n, const QDateTime& jetzt,
                         const Lernplanoptionen& o) {
    std::optional<Gedaechtnis> vorher;
    int tage = 0;
    if (alt) {
        vorher = Gedaechtnis{alt->stabilitaet, alt->schwierigkeit};
        // Days run from the date of the old rating to the date of jetzt, so a rating late
        // yesterday and one early today are one day apart.
        tage = TageSeitLetzter(*alt, jetzt.date());
    }
    const Gedaechtnis g = NaechstesGedaechtnis(vorher, tage, n, o.parameter);

    Planzustand neu;
    neu.stabilitaet = g.stabilitaet;
    neu.schwierigkeit = g.schwierigkeit;
    neu.letzte = jetzt;
    neu.wiederholungen = (alt ? alt->wiederholungen : 0) + 1;
    // A first rating of Nein is not counted as forgotten.
    neu.vergessen = (alt ? alt->vergessen : 0) + (alt && n == Note::Nein ? 1 : 0);
    int abstand = 0;
    if (n != Note::Nein) {
        const double roh = Wiederholungsabstand(g.stabilitaet, o.behalten, o.parameter);
        // Example: behalten 0.9 and stability 3.4 give roh 3.4, rounded to 3 days; a stability of
        // 0.2 rounds to 0 and is raised to 1. max(1, ...) keeps the clamp's upper bound from
        // falling below its lower bound when hoechsterAbstand is 0 or less.
        abstand = int(std::clamp(std::round(roh), 1.0, double(std::max(1, o.hoechsterAbstand))));
    }
    neu.faellig = jetzt.date().addDays(abstand);
    return neu;
}

double Abrufchance(const std::optional<Planzustand>& p, const QDate& heute,
                   const Lernplanoptionen& o) {
    if (!p) return 0;
    return Abrufwahrscheinlichkeit(TageSeitLetzter(*p, heute), p->stabilitaet, o.parameter);
}

Faelligkeit FaelligeKarten(const std::vector<Plankarte>& karten, const QDate& heute,
                           const Lernplanoptionen& o) {
    struct Faellig {
        QDate datum;
        double chance;
        int eintrag;
    };
    struct Wieder {
        QDateTime letzte;
        int eintrag;
    };
    std::vector<Faellig> faellig;
    std::vector<int> neu;
    std::vector<Wieder> wieder;
    Faelligkeit f;
    // Each card lands in exactly one bucket: no state, due after today, last rated today or later,
    // or due and last rated before today.
    for (const Plankarte& k : karten) {
        if (!k.plan) {
            neu.push_back(k.eintrag);
        } else if (k.plan->faellig > heute) {
            if (!f.naechste || k.plan->faellig < *f.naechste) f.naechste = k.plan->faellig;
        } else if (k.plan->letzte.date() >= heute) {
            wieder.push_back({k.plan->letzte, k.eintrag});
        } else {
            faellig.push_back({k.plan->faellig, Abrufchance(k.plan, heute, o), k.eintrag});
        }
    }
    // Earlier due date first, then lower chance of recall, then lower entry; the last key makes
    // the order total.
    std::sort(faellig.begin(), faellig.end(), [](const Faellig& a, const Faellig& b) {
        if (a.datum != b.datum) return a.datum < b.datum;
        if (a.chance != b.chance) return a.chance < b.chance;
        return a.eintrag < b.eintrag;
    });
    std::sort(neu.begin(), neu.end());
    std::sort(wieder.begin(), wieder.end(), [](const Wieder& a, const Wieder& b) {
        if (a.letzte != b.letzte) return a.letzte < b.letzte;
        return a.eintrag < b.eintrag;
    });
    f.eintraege.reserve(faellig.size() + neu.size() + wieder.size());
    for (const Faellig& x : faellig)
        f.eintraege.push_back(x.eintrag);
    f.eintraege.insert(f.eintraege.end(), neu.begin(), neu.end());
    for (const Wieder& x : wieder)
        f.eintraege.push_back(x.eintrag);
    return f;
}

Vorschau VorschauBerechnen(const std::vector<Plankarte>& karten, const QDate& heute,
                           const Lernplanoptionen& o) {
    Vorschau v;
    double summe = 0;
    for (const Plankarte& k : karten) {
        ++v.karten;
        if (!k.plan) {
            ++v.neu;
            continue;
        }
        // New cards skip this sum but still count in karten, so they lower the mean.
        summe += Abrufchance(k.plan, heute, o);
        // An overdue card gives a negative day count, clamped to 0 so it lands in proTag[0]; a
        // card due in 30 or more days counts in spaeter.
        const qint64 tage = std::max<qint64>(0, heute.daysTo(k.plan->faellig));
        if (tage < VorschauTage)
            ++v.proTag[size_t(tage)];
        else
            ++v.spaeter;
    }
    v.behalten = v.karten ? summe / v.karten : 0;
    return v;
}
