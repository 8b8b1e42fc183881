/*
 * Checks the text typed into the filter windows and turns it into filter values or a German
 * message. Dates go through DatumLesen, whose Fehler becomes an empty result; numbers go through
 * Zahl, which takes a decimal comma or point, and GanzeZahl adds whole-number and range checks.
 * DatumFeld and QuoteFeld turn values back into field text.
 */
#include "filtereingabe.h"

#include "gemeinsam/datumleser.h"
#include "plattform/fehler.h"

#include <cmath>
#include <limits>

namespace {

std::optional<QDate> Datum(const QString& text, const QDate& heute) {
    try {
        return DatumLesen(text, heute, Heute::OhneZiffer);
    } catch (const Fehler&) {
        return std::nullopt;
    }
}

std::optional<double> Zahl(QString text) {
    text = text.trimmed();
    // Every comma becomes a point, so "1,5" reads as 1.5 but "1,5,0" fails, and a result that is
    // not finite is refused.
    text.replace(u',', u'.');
    bool ok = false;
    const double z = text.toDouble(&ok);
    if (!ok || !std::isfinite(z)) return std::nullopt;
    return z;
}

std::optional<int> GanzeZahl(const QString& text, int kleinste, int groesste) {
    const auto z = Zahl(text);
    // A value whose decimal part is zero passes, so "3,0" gives 3; the range check comes before
    // the cast, so int never overflows.
    if (!z || *z != std::floor(*z) || *z < kleinste || *z > groesste) return std::nullopt;
    return int(*z);
}

const QString kDatumFehlt = QStringLiteral("Bitte ein gültiges Datum eingeben (tt.mm.jj)!");

} // namespace

Eingabe<Datumsfilter> DatumsfilterLesen(const Datumseingabe& e, const QDate& heute) {
    Datumsfilter f;
    f.art = e.art;
    switch (e.art) {
    // These two need no field input.
    case Datumsart::Aus:
    case Datumsart::NieGetestet:
        break;
    case Datumsart::NichtGetestetSeit: {
        const auto d = Datum(e.datum, heute);
        if (!d) return {std::nullopt, kDatumFehlt};
        f.datum = *d;
        break;
    }
    case Datumsart::NichtGetestetSeitTagen: {
        const auto n = GanzeZahl(e.tage, 0, 9999);
        if (!n)
            return {std::nullopt,
                    QStringLiteral("Bitte eine Anzahl Tage von 0 bis 9999 eingeben!")};
        f.tage = *n;
        break;
    }
    case Datumsart::ErfasstZwischen: {
        const auto von = Datum(e.von, heute);
        const auto bis = Datum(e.bis, heute);
        if (!von || !bis) return {std::nullopt, kDatumFehlt};
        // Equal dates pass and give a one-day range.
        if (*von > *bis)
            return {std::nullopt, QStringLiteral("Das erste Datum liegt nach dem zweiten!")};
        f.von = *von;
        f.bis = *bis;
        break;
    }
    }
    return {f, {}};
}

Eingabe<Stufenbereich> StufenLesen(const QString& von, const QString& bis) {
    // Levels are bounded to the qint16 range, -32768 to 32767.
    constexpr int kleinste = std::numeric_limits<qint16>::min();
    constexpr int groesste = std::numeric_limits<qint16>::max();
    const auto v = GanzeZahl(von, kleinste, groesste);
    const auto b = GanzeZahl(bis, kleinste, groesste);
    if (!v || !b)
        return {std::nullopt,
                QStringLiteral("Bitte als Teststufe eine ganze Zahl von %1 bis %2 eingeben!")
                    .arg(kleinste)
                    .arg(groesste)};
    if (*v > *b)
        return {std::nullopt, QStringLiteral("Die erste Teststufe ist grösser als die zweite!")};
    return {Stufenbereich{*v, *b}, {}};
}

Eingabe<double> QuoteLesen(const QString& text) {
    const auto q = Zahl(text);
    if (!q || *q < 0 || *q > 100)
        return {std::nullopt, QStringLiteral("Bitte eine Trefferquote von 0 bis 100 eingeben!")};
    return {*q, {}};
}

QString DatumFeld(const QDate& d) {
    return DatumText(d);
}

QString QuoteFeld(double quote) {
    // Four significant digits with a comma: 33.333 gives "33,33" and 50 gives "50".
    return QString::number(quote, 'g', 4).replace(u'.', u',');
}
