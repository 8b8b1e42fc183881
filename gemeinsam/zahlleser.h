#pragma once

// The leading number of a text, as every input box, search text and report
// file of the programs reads it: blanks in front, an optional sign, the
// digits 0 to 9 with one decimal point, and, where the caller allows them,
// a decimal comma and an exponent.

#include <QStringView>

struct Zahlregeln {
    bool komma = false;         // "," is a decimal point as well as "."
    bool exponent = false;      // "e" or "E", a sign and digits scale the number
    bool zeilenumbruch = false; // CR and LF in front are blanks too
};

// The parts of a leading number, as views into the text read.
struct Zahlfund {
    bool gefunden = false; // at least one digit before or after the point
    bool negativ = false;
    QStringView ganz;     // digits in front of the decimal point
    QStringView bruch;    // digits after it
    QStringView exponent; // the exponent's sign and digits; empty without one

    // The number as a double: 0 when none was found, +-infinity when it is
    // too large for a double and +-0 when too small.
    double Wert() const;
};

Zahlfund ZahlFinden(QStringView text, Zahlregeln regeln = {});

// The value of the leading number, 0 when the text begins with none.
inline double FuehrendeZahl(QStringView text, Zahlregeln regeln = {}) {
    return ZahlFinden(text, regeln).Wert();
}
