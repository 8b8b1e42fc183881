/*
 * Finds the cards of a tree range that pass a test filter and draws one of them at random.
 * Bereichsgrenzen turns the chosen range into entry numbers, and BereichDurchlaufen reads the rows
 * for those entries with one query. AuswahlBestimmen collects them in tree order as candidates
 * weighted by Ziehgewicht, KandidatAktualisieren rereads a single entry after a change, and
 * KandidatZiehen picks by the weights. The candidates must stay sorted by entry, since the update
 * searches them with lower_bound.
 */
#include "testauswahl.h"

#include "plattform/datenbank.h"

#include <algorithm>
#include <cmath>

double Ziehgewicht(int anzahl, int falsche, std::optional<int> tageSeitTest) {
    // Weights run from 1 to 7: up to 4 for the share of wrong answers and up to 2 for the age of
    // the last test. 10 tests with 3 wrong and half the maximum age give 1 + 1.2 + 1 = 3.2; an
    // untested card counts as all wrong.
    const double anteil = anzahl > 0 ? std::clamp(double(falsche) / anzahl, 0.0, 1.0) : 1.0;
    // A date in the future (a clock set wrong) counts as today.
    const int tage = std::clamp(tageSeitTest.value_or(GewichtTageMaximum), 0, GewichtTageMaximum);
    return 1.0 + 4.0 * anteil + 2.0 * tage / GewichtTageMaximum;
}

double Ziehgewicht(const QVariant& anzahl, const QVariant& falsche, const QVariant& testDatum,
                   const QDate& heute) {
    std::optional<int> tage;
    // A date with a time comes as QDateTime; text that is no date counts as none.
    const QDate datum = testDatum.typeId() == QMetaType::QDateTime ? testDatum.toDateTime().date()
                        : testDatum.typeId() == QMetaType::QDate   ? testDatum.toDate()
                                                                   : QDate();
    // daysTo is clamped so the cast to int cannot overflow; -1 is then raised to 0 by the other
    // overload.
    if (datum.isValid()) tage = int(std::clamp<qint64>(datum.daysTo(heute), -1, 1 << 20));
    return Ziehgewicht(anzahl.toInt(), falsche.toInt(), tage);
}

Testbereich Bereichsgrenzen(const BaumZustand& baum, Bereich bereich, int aktuell) {
    // A current entry outside 1..anzahl falls back to the whole tree.
    if (bereich == Bereich::AlleKarten || aktuell < 1 || aktuell > baum.anzahl)
        return {1, baum.anzahl};
    const int r = bereich == Bereich::GesamterAst ? ObersterEintrag(baum, aktuell) : aktuell;
    // From r on, StapelLaenge entries: r = 5 with length 3 gives 5 to 7.
    return {r, r + StapelLaenge(baum, r) - 1};
}

void BereichDurchlaufen(
    Datenbank& db, const BaumZustand& baum, const Testbereich& b, const QStringList& felder,
    const Filterbedingung& bedingung,
    const std::function<void(int eintrag, const QVariantList& werte)>& jeEintrag) {
    // Clamped to the tree, so an empty or reversed range reads nothing.
    const int erster = std::max(1, b.erster);
    const int letzter = std::min(baum.anzahl, b.letzter);
    if (erster > letzter) return;

    // Tree keys are 1 to 32000; rows are found by key, so the walk is one
    // pass over the rows and one over the range.
    std::vector<int> zeileVon(LaufnummerMaximum + 1, -1);
    int kleinster = LaufnummerMaximum, groesster = 0;
    for (int i = erster; i <= letzter; ++i) {
        const int k = baum[i].Laufnummer;
        if (k < 1) continue;
        zeileVon[k] = -2; // in the range, no row yet
        kleinster = std::min(kleinster, k);
        groesster = std::max(groesster, k);
    }
    if (groesster == 0) return;

    Filterbedingung b2;
    // The key bounds keep a small range from reading the whole table.
    BedingungAnfuegen(b2, QStringLiteral("[Laufnummer] BETWEEN ? AND ?"), {kleinster, groesster});
    if (!bedingung.text.isEmpty())
        BedingungAnfuegen(b2, QLatin1Char('(') + bedingung.text + QLatin1Char(')'),
                          bedingung.werte);

    std::vector<QVariantList> zeilen;
    db.Auswahl(QStringLiteral("Merkwerk"), QStringList{QStringLiteral("Laufnummer")} + felder,
               b2.text, b2.werte, [&](const QVariantList& z) {
                   const int k = z[0].toInt();
                   // Only keys marked in the range are kept, and only their first row, since the
                   // mark is then replaced by the row index; Laufnummer is dropped so that werte
                   // matches felder.
                   if (k >= 1 && k <= LaufnummerMaximum && zeileVon[k] == -2) {
                       zeileVon[k] = int(zeilen.size());
                       zeilen.push_back(z.mid(1));
                   }
                   return true;
               });
    // Calls follow tree order; an entry whose row the condition excluded is skipped, and entries
    // sharing a key share its row.
    for (int i = erster; i <= letzter; ++i) {
        const int k = baum[i].Laufnummer;
        if (k >= 1 && zeileVon[k] >= 0) jeEintrag(i, zeilen[size_t(zeileVon[k])]);
    }
}

Testauswahl AuswahlBestimmen(Datenbank& db, const BaumZustand& baum, const Testbereich& b,
                             const Testfilter& f, bool gewichtet, const QDate& heute) {
    Testauswahl a;
    a.bereich = b;
    // Counts the range after clamping: 0 to 10 in a tree of 8 gives 8.
    a.bereichKarten = std::max(0, std::min(baum.anzahl, b.letzter) - std::max(1, b.erster) + 1);
    QStringList felder;
    if (gewichtet)
        felder = {QStringLiteral("TestAnzahl"), QStringLiteral("TestFalsche"),
                  QStringLiteral("TestDatum")};
    BereichDurchlaufen(db, baum, b, felder, FilterBedingung(f, heute),
                       [&](int eintrag, const QVariantList& w) {
                           const double g = gewichtet ? Ziehgewicht(w[0], w[1], w[2], heute) : 1.0;
                           a.kandidaten.push_back({eintrag, g});
                           a.gewichtSumme += g;
                       });
    return a;
}

void KandidatAktualisieren(Datenbank& db, const BaumZustand& baum, Testauswahl& a, int eintrag,
                           const Testfilter& f, bool gewichtet, const QDate& heute) {
    if (eintrag < a.bereich.erster || eintrag > a.bereich.letzter) return;
    // The one-entry range reads just that entry under the same filter.
    const Testauswahl neu = AuswahlBestimmen(db, baum, {eintrag, eintrag}, f, gewichtet, heute);
    auto& k = a.kandidaten;
    auto it = std::lower_bound(k.begin(), k.end(), eintrag,
                               [](const Kandidat& c, int e) { return c.eintrag < e; });
    const bool war = it != k.end() && it->eintrag == eintrag;
    if (neu.kandidaten.empty()) {
        if (war) k.erase(it);
    } else if (war) {
        *it = neu.kandidaten.front();
    } else {
        k.insert(it, neu.kandidaten.front());
    }
    // Summed afresh: taking one weight off and adding another would drift.
    a.gewichtSumme = 0;
    for (const Kandidat& c : k)
        a.gewichtSumme += c.gewicht;
}

int KandidatZiehen(Zufallsgenerator& z, const Testauswahl& a, bool gewichtet) {
    const auto& k = a.kandidaten;
    // 0 stands for no candidate, since entries start at 1.
    if (k.empty()) return 0;
    const double x = z.Zahl();
    if (!gewichtet)
        return k[std::min(k.size() - 1, size_t(std::floor(double(k.size()) * x)))].eintrag;
    const double ziel = x * a.gewichtSumme;
    double summe = 0;
    for (const Kandidat& c : k) {
        summe += c.gewicht;
        // Weights 1, 3 and 2 with x = 0.5 give the target 3, which is passed at the running sum 4,
        // so the second candidate is drawn.
        if (ziel < summe) return c.eintrag;
    }
    return k.back().eintrag; // rounding left the target at the very end
}

QString AuswahlText(const Testauswahl& a) {
    return QStringLiteral("Testfilter: %1 von %2 Karten des Bereichs")
        .arg(a.kandidaten.size())
        .arg(a.bereichKarten);
}
