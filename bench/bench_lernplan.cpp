// A year of learning 2,000 cards with a fixed number of reviews a day, drawn
// four ways: the plain random draw of test mode, its draw that prefers weak
// cards, a Leitner box schedule and the review schedule. The learner is
// simulated with a memory model of its own, unrelated to the schedule's:
// recall falls along a power law, 1 / (1 + t / h), with a half-life h that
// grows with each right answer, the more the nearer the card was to being
// forgotten, and shrinks with each wrong one; each card has a random
// difficulty that slows its growth. The table gives the expected share of
// all cards recalled on day 365 and the reviews spent, averaged over
// several learners.
//
// Then the user's path of one draw with the schedule on: the rows of the
// range read from the card file and put in due order, beside the due order
// alone on the same states in memory.

#include "merkwerk/kartei.h"
#include "merkwerk/lernplan/lernplanspeicher.h"
#include "merkwerk/testmodus/testauswahl.h"
#include "plattform/datenbank.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int Karten = 2000;
constexpr int Tage = 365;
constexpr int Lernende = 5;
const QDate kStart(2026, 1, 5);

// The simulated learner's memory of one card.
constexpr double Anfangshalbwert = 1.0; // days, for a card of difficulty 1
constexpr double Zuwachs = 4.0;
constexpr double Verlust = 0.4;

struct Gedaechtnisspur {
    double schwere = 1;
    double halbwert = 0;
    int zuletzt = -1; // day of the last review; -1 never seen
};

double Erinnerung(const Gedaechtnisspur& g, int tag) {
    if (g.zuletzt < 0) return 0;
    return 1.0 / (1.0 + double(tag - g.zuletzt) / g.halbwert);
}

struct Lernender {
    std::vector<Gedaechtnisspur> spuren;
    std::mt19937_64 zufall;
    long wiederholungen = 0;

    explicit Lernender(unsigned saat) : zufall(saat) {
        std::lognormal_distribution<double> schwere(0.0, 0.6);
        spuren.resize(Karten);
        for (Gedaechtnisspur& g : spuren)
            g.schwere = std::clamp(schwere(zufall), 0.25, 4.0);
    }

    // One review of card i on that day; whether the answer was known. A
    // card seen for the first time is not known and is learnt from the
    // solution.
    bool Ueben(int i, int tag) {
        ++wiederholungen;
        Gedaechtnisspur& g = spuren[size_t(i)];
        const double p = Erinnerung(g, tag);
        const bool gewusst = g.zuletzt >= 0 && std::uniform_real_distribution<>(0, 1)(zufall) < p;
        if (g.zuletzt < 0)
            g.halbwert = Anfangshalbwert / g.schwere;
        else if (gewusst)
            g.halbwert *= 1.0 + Zuwachs * (1.0 - p) / g.schwere;
        else
            g.halbwert = std::max(Anfangshalbwert / g.schwere, g.halbwert * Verlust);
        g.zuletzt = tag;
        return gewusst;
    }

    double Behalten(int tag) const {
        double summe = 0;
        for (const Gedaechtnisspur& g : spuren)
            summe += Erinnerung(g, tag);
        return summe / Karten;
    }
    int Gesehen() const {
        return int(std::count_if(spuren.begin(), spuren.end(),
                                 [](const Gedaechtnisspur& g) { return g.zuletzt >= 0; }));
    }
};

// A way of drawing: the reviews of one day, at most `proTag`.
using Ziehung = std::function<void(Lernender& l, int tag, int proTag)>;

// Test mode's draw over the range of all cards.
Ziehung Zufallsziehung(quint64 saat) {
    auto z = std::make_shared<Zufallsgenerator>(saat);
    return [z](Lernender& l, int tag, int proTag) {
        for (int n = 0; n < proTag; ++n)
            l.Ueben(EintragZiehen(*z, {1, Karten}) - 1, tag);
    };
}

// Test mode's draw that prefers weak cards, with the weights of its
// statistics: built when the test starts (each day) and following every
// rating.
Ziehung GewichteteZiehung(quint64 saat) {
    struct Stand {
        Zufallsgenerator z;
        std::vector<int> anzahl = std::vector<int>(Karten), falsche = std::vector<int>(Karten);
        explicit Stand(quint64 s) : z(s) {}
    };
    auto s = std::make_shared<Stand>(saat);
    return [s](Lernender& l, int tag, int proTag) {
        auto gewicht = [&](int i) {
            const int zuletzt = l.spuren[size_t(i)].zuletzt;
            return Ziehgewicht(s->anzahl[size_t(i)], s->falsche[size_t(i)],
                               zuletzt < 0 ? std::nullopt : std::optional(tag - zuletzt));
        };
        Testauswahl a;
        a.bereich = {1, Karten};
        a.bereichKarten = Karten;
        for (int i = 0; i < Karten; ++i) {
            a.kandidaten.push_back({i + 1, gewicht(i)});
            a.gewichtSumme += a.kandidaten.back().gewicht;
        }
        for (int n = 0; n < proTag; ++n) {
            const int i = KandidatZiehen(s->z, a, true) - 1;
            const bool gewusst = l.Ueben(i, tag);
            ++s->anzahl[size_t(i)];
            if (!gewusst) ++s->falsche[size_t(i)];
            a.kandidaten[size_t(i)].gewicht = gewicht(i);
            a.gewichtSumme = 0;
            for (const Kandidat& k : a.kandidaten)
                a.gewichtSumme += k.gewicht;
        }
    };
}

// Five boxes reviewed every 1, 2, 4, 8 and 16 days; a right answer moves a
// card one box up, a wrong one back to the first. Due cards come most
// overdue first; what the day leaves goes to new cards.
Ziehung Leitnerziehung() {
    auto box = std::make_shared<std::vector<int>>(Karten, 0);
    return [box](Lernender& l, int tag, int proTag) {
        static constexpr int abstand[6] = {0, 1, 2, 4, 8, 16};
        std::vector<std::pair<int, int>> faellig; // days overdue, card
        for (int i = 0; i < Karten; ++i) {
            const int b = (*box)[size_t(i)];
            const int ueber = b ? tag - l.spuren[size_t(i)].zuletzt - abstand[b] : -1;
            if (ueber >= 0) faellig.push_back({-ueber, i});
        }
        std::sort(faellig.begin(), faellig.end());
        std::vector<int> heute;
        for (const auto& f : faellig)
            if (int(heute.size()) < proTag) heute.push_back(f.second);
        for (int i = 0; i < Karten && int(heute.size()) < proTag; ++i)
            if ((*box)[size_t(i)] == 0) heute.push_back(i);
        for (int i : heute) {
            int& b = (*box)[size_t(i)];
            b = l.Ueben(i, tag) ? std::min(5, b + 1) : 1;
        }
    };
}

// The review schedule as test mode draws with it on: the day's due cards
// in due order, then new cards in tree order; "Ja" or "Nein" as the
// learner knew the answer.
Ziehung Lernplanziehung(const Lernplanoptionen& o) {
    auto karten = std::make_shared<std::vector<Plankarte>>(Karten);
    for (int i = 0; i < Karten; ++i)
        (*karten)[size_t(i)].eintrag = i + 1;
    return [karten, o](Lernender& l, int tag, int proTag) {
        const QDate heute = kStart.addDays(tag);
        const Faelligkeit f = FaelligeKarten(*karten, heute, o);
        const int n = std::min(proTag, int(f.eintraege.size()));
        for (int k = 0; k < n; ++k) {
            Plankarte& c = (*karten)[size_t(f.eintraege[size_t(k)] - 1)];
            const bool gewusst = l.Ueben(c.eintrag - 1, tag);
            c.plan = PlanBewerten(c.plan, gewusst ? Note::Ja : Note::Nein,
                                  QDateTime(heute, QTime(9, 0).addSecs(20 * k)), o);
        }
    };
}

struct Ergebnis {
    double behalten = 0;
    double wiederholungen = 0;
    double gesehen = 0;
};

Ergebnis Simulieren(const std::function<Ziehung(unsigned)>& machen, int proTag) {
    Ergebnis e;
    for (unsigned s = 1; s <= Lernende; ++s) {
        Lernender l(1000 + s);
        Ziehung z = machen(s);
        for (int tag = 0; tag < Tage; ++tag)
            z(l, tag, proTag);
        e.behalten += l.Behalten(Tage) / Lernende;
        e.wiederholungen += double(l.wiederholungen) / Lernende;
        e.gesehen += double(l.Gesehen()) / Lernende;
    }
    return e;
}

void Vergleichstabelle() {
    std::printf("%d cards, %d days, mean of %d simulated learners; recall is the expected\n"
                "share of all cards recalled on day %d (cards never seen count 0).\n\n",
                Karten, Tage, Lernende, Tage);
    std::printf("%-28s %9s %14s %10s %12s\n", "draw", "per day", "reviews spent", "cards seen",
                "recall d365");
    const Lernplanoptionen o;
    const std::pair<const char*, std::function<Ziehung(unsigned)>> arten[] = {
        {"random (test mode)", [](unsigned s) { return Zufallsziehung(s); }},
        {"weak cards first (test mode)", [](unsigned s) { return GewichteteZiehung(s); }},
        {"Leitner, 5 boxes", [](unsigned) { return Leitnerziehung(); }},
        {"review schedule, 90 %", [o](unsigned) { return Lernplanziehung(o); }},
    };
    for (int proTag : {20, 40, 80, 160}) {
        for (const auto& [name, machen] : arten) {
            const Ergebnis e = Simulieren(machen, proTag);
            std::printf("%-28s %9d %14.0f %10.0f %11.1f %%\n", name, proTag, e.wiederholungen,
                        e.gesehen, 100.0 * e.behalten);
        }
        std::printf("\n");
    }
}

double Bestzeit(const std::function<void()>& arbeit) {
    double beste = 1e300;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        arbeit();
        beste = std::min(beste, double(uhr.nsecsElapsed()) / 1e6);
    }
    return beste;
}

// A card file whose cards carry the states a year of the schedule left.
void Ziehzeit() {
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("lernplan.mdb"));
    auto db = Datenbank::Erstellen(pfad, QStringLiteral(";LANGID=0x0809;CP=1252;COUNTRY=0"));
    KarteiSchemaAnlegen(*db);
    const Lernplanoptionen o;
    Lernender l(7);
    Ziehung z = Lernplanziehung(o);
    for (int tag = 0; tag < Tage; ++tag)
        z(l, tag, 40);
    const QDate heute = kStart.addDays(Tage);
    db->TransaktionBeginnen();
    for (int i = 1; i <= Karten; ++i) {
        const Gedaechtnisspur& g = l.spuren[size_t(i - 1)];
        if (g.zuletzt < 0) continue;
        // One rating on the day of the last review stands for the card's
        // state; the figures time the reading, not the states.
        BewertungEintragen(*db, i, Note::Ja, QDateTime(kStart.addDays(g.zuletzt), QTime(9, 0)), o);
    }
    db->TransaktionBestaetigen();

    std::vector<Plankarte> imSpeicher;
    const double pfadMs = Bestzeit([&] {
        const Planlesung p = PlaeneLesen(*db, 1, Karten, heute, o);
        std::vector<Plankarte> k(Karten);
        for (int i = 1; i <= Karten; ++i) {
            k[size_t(i - 1)].eintrag = i;
            if (auto it = p.plaene.find(i); it != p.plaene.end())
                k[size_t(i - 1)].plan = it->second;
        }
        (void)FaelligeKarten(k, heute, o);
        imSpeicher = std::move(k);
    });
    const double nackt = Bestzeit([&] { (void)FaelligeKarten(imSpeicher, heute, o); });
    std::printf("One draw with the schedule on, %d cards in the range:\n"
                "  rows read from the card file and put in due order  %8.2f ms\n"
                "  due order alone, states in memory                  %8.2f ms\n"
                "  ratio                                              %8.1f\n",
                Karten, pfadMs, nackt, pfadMs / std::max(nackt, 1e-6));
}

} // namespace

int main() {
    Vergleichstabelle();
    Ziehzeit();
    return 0;
}
