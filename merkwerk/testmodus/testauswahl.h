#pragma once

// Which cards of a range take part in a test, and the draw among them: the
// filters narrow the range, and the draw that prefers weak cards weighs each
// card by its wrong answers and the days since its last test.

#include "merkwerk/baum/baumliste.h"
#include "testfilter.h"
#include "testziehung.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class Datenbank;

// The weight of a card in the draw that prefers weak cards:
//   1 + 4 x (wrong answers / tests) + 2 x (days since the last test, at most 30) / 30.
// Without tests the share of wrong answers counts as 1, without a test date
// the days count as 30, so a card never tested weighs most (7); one always
// answered right and tested today weighs least (1).
constexpr int GewichtTageMaximum = 30;
double Ziehgewicht(int anzahl, int falsche, std::optional<int> tageSeitTest);
// The same from the stored values of TestAnzahl, TestFalsche and TestDatum.
double Ziehgewicht(const QVariant& anzahl, const QVariant& falsche, const QVariant& testDatum,
                   const QDate& heute);

struct Kandidat {
    int eintrag = 0;
    double gewicht = 1;
};

struct Testauswahl {
    Testbereich bereich;
    int bereichKarten = 0; // entries of the range
    std::vector<Kandidat> kandidaten;
    double gewichtSumme = 0;
};

// The first and last entry of a range choice around the current entry, as
// BereichAnwenden computes them, without touching the list.
Testbereich Bereichsgrenzen(const BaumZustand& baum, Bereich bereich, int aktuell);

// Calls jeEintrag, in entry order, for every entry of the range whose card
// meets the condition, with the values of the fields named (in that order).
// One query over the card table; entries without a card are passed over.
void BereichDurchlaufen(
    Datenbank& db, const BaumZustand& baum, const Testbereich& b, const QStringList& felder,
    const Filterbedingung& bedingung,
    const std::function<void(int eintrag, const QVariantList& werte)>& jeEintrag);

// The cards of the range that the filters leave. With gewichtet each gets
// its weight, otherwise 1.
Testauswahl AuswahlBestimmen(Datenbank& db, const BaumZustand& baum, const Testbereich& b,
                             const Testfilter& f, bool gewichtet, const QDate& heute);

// The card of entry e was rated: it joins or leaves the candidates and its
// weight follows its new values. One keyed query; entries outside the range
// stay out.
void KandidatAktualisieren(Datenbank& db, const BaumZustand& baum, Testauswahl& a, int eintrag,
                           const Testfilter& f, bool gewichtet, const QDate& heute);

// An entry of the candidates, each as likely as its weight (gewichtet) or
// all alike; 0 when there is none.
int KandidatZiehen(Zufallsgenerator& z, const Testauswahl& a, bool gewichtet);

// "Testfilter: 12 von 40 Karten des Bereichs"
QString AuswahlText(const Testauswahl& a);
