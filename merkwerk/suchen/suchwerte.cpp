/*
 * Reads search and replacement texts as field values: yes/no words against two fixed lists,
 * numbers through FuehrendeZahl and dates through DatumLesen. ZahlNormalisieren chains
 * FuehrenderWert and ZahlText, so differently typed forms of a number end in one text.
 */
#include "suchwerte.h"

#include "gemeinsam/zahlleser.h"

#include <QStringList>
#include <cmath>

std::optional<bool> JaNeinWort(const QString& text) {
    static const QStringList ja = {"ja", "j", "yes", "y", "true", "wahr", "1", "-1"};
    static const QStringList nein = {"nein", "n", "no", "false", "falsch", "0"};
    const QString w = text.toLower();
    if (ja.contains(w)) return true;
    if (nein.contains(w)) return false;
    return std::nullopt;
}

double FuehrenderWert(const QString& text) {
    const double wert = FuehrendeZahl(text, {.exponent = true});
    return std::isfinite(wert) ? wert : 0;
}

QString ZahlText(double wert) {
    // 'g' with 15 digits, upper-cased for the exponent letter; -0.25 becomes "-0.25", then loses
    // the zero at index 1 to give "-.25".
    QString t = QString::number(wert, 'g', 15).toUpper();
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    return t;
}

QString ZahlNormalisieren(const QString& text) {
    QString t = text;
    const qsizetype komma = t.indexOf(u',');
    if (komma >= 0) t[komma] = u'.';
    const double wert = FuehrenderWert(t);
    // "0,0" gives "0", while "abc" gives the empty text.
    if (wert == 0) return t.contains(u'0') ? QStringLiteral("0") : QString();
    return ZahlText(wert);
}

QDate DatumNormalisieren(const QString& text, const QDate& heute) {
    return DatumLesen(text, heute, Heute::OhneZiffer);
}
