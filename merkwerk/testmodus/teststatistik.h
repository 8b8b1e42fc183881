#pragma once

// The test statistics of a card and how one rating changes them.

#include <QDate>
#include <QString>
#include <QtGlobal>

class Datensatz;
class Tabelle;

struct Teststatistik {
    int anzahl = 0;   // TestAnzahl
    int richtige = 0; // TestRichtige
    int falsche = 0;  // TestFalsche
    double quote = 0; // TestQuote, percent with one decimal
};

// A 16-bit counter plus one; at its maximum it throws Fehler 6 instead of
// wrapping round.
int StatistikErhoehen(int wert);

// Right answers in percent of all, to one decimal with halves going up;
// 0 without right answers. Throws Fehler 11 for right answers out of none.
double Trefferquote(int richtige, int anzahl);

// One rating, each counter and the quote a step of its own under ort: a
// step the user skips in the error handler leaves its value as it was.
Teststatistik Bewerten(const Teststatistik& alt, bool richtig, const QString& ort);

// The statistics of the current row; Null counts as 0.
Teststatistik StatistikLesen(const Datensatz& karte);

// Rates the card with that key: reads its statistics, rates, and writes
// TestAnzahl, TestRichtige, TestFalsche, TestQuote and TestDatum, each by
// an edit and update of its own. Leaves the cursor on that card.
void BewertungSpeichern(Tabelle& karten, qint32 laufnummer, bool richtig, const QDate& heute,
                        const QString& ort);
