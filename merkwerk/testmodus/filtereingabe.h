#pragma once

// What the user typed into a filter panel, read into a filter, or the
// message that refuses it. Dates are read as the search reads them (a text
// without digits is today); numbers take a decimal comma or point.

#include "testfilter.h"

#include <QString>

#include <optional>

template <class T> struct Eingabe {
    std::optional<T> wert;
    QString fehler; // the message when wert is empty
};

struct Datumseingabe {
    Datumsart art = Datumsart::NieGetestet;
    QString datum; // "Nicht getestet seit dem"
    QString tage;  // "... seit mehr als n Tagen"
    QString von;   // "Erfasst vom ... bis ..."
    QString bis;
};

Eingabe<Datumsfilter> DatumsfilterLesen(const Datumseingabe& e, const QDate& heute);

struct Stufenbereich {
    int von = 0;
    int bis = 0;
};
Eingabe<Stufenbereich> StufenLesen(const QString& von, const QString& bis);

// A percentage from 0 to 100.
Eingabe<double> QuoteLesen(const QString& text);

// The fields of a panel as they show a filter: "dd.mm.yy", whole numbers,
// a rate with a decimal comma.
QString DatumFeld(const QDate& d);
QString QuoteFeld(double quote);
