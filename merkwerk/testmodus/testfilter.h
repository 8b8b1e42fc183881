#pragma once

// The filters of test mode: conditions on a card's fields that narrow the
// chosen range. Each filter becomes a SQL fragment with bound values; the
// active ones are joined by AND.

#include <QDate>
#include <QString>
#include <QVariantList>

enum class Datumsart {
    Aus,
    NieGetestet,            // TestDatum is empty
    NichtGetestetSeit,      // never tested, or last tested before `datum`
    NichtGetestetSeitTagen, // never tested, or last tested more than `tage` days ago
    ErfasstZwischen,        // DatumErfasst from `von` to `bis`, both included
};

struct Datumsfilter {
    Datumsart art = Datumsart::Aus;
    QDate datum;
    int tage = 0;
    QDate von;
    QDate bis;
};

struct Testfilter {
    Datumsfilter datum;
    // Teststufe from stufeVon to stufeBis, both included; no level counts as 0.
    bool stufeAktiv = false;
    int stufeVon = 0;
    int stufeBis = 0;
    // TestQuote below quoteUnter percent; never tested counts as 0 %.
    bool quoteAktiv = false;
    double quoteUnter = 0;
    // Only cards whose TestAktiv is set.
    bool nurTestAktiv = false;
};

// A condition for the card table with its "?" values; an empty text takes
// every card.
struct Filterbedingung {
    QString text;
    QVariantList werte;
};

bool FilterAktiv(const Testfilter& f);

// The active filters as one condition; "days ago" counts from heute.
Filterbedingung FilterBedingung(const Testfilter& f, const QDate& heute);

// Appends a condition with AND.
void BedingungAnfuegen(Filterbedingung& b, const QString& text, const QVariantList& werte);
