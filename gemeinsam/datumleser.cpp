/*
 * Reads typed dates leniently into QDate and writes them back with two-digit years.
 */
#include "datumleser.h"

#include "plattform/fehler.h"

#include <QList>

namespace {

// Example: 5 gives 2005, 29 gives 2029, 30 gives 1930.
int Jahrhundert(int jahr) {
    return jahr < 30 ? 2000 + jahr : 1900 + jahr;
}

} // namespace

QDate DatumLesen(QStringView text, const QDate& heute, Heute regel) {
    QString rest;
    bool ziffer = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            rest += c;
            ziffer = true;
        } else if (c == u'.') {
            rest += c;
        }
    }
    // Example: "heute" leaves nothing and gives today under both rules; "x." leaves "." and gives
    // today only under OhneZiffer, while OhneZeichen throws.
    if (rest.isEmpty() || (regel == Heute::OhneZiffer && !ziffer)) return heute;
    if (rest.endsWith(u'.')) rest.chop(1);

    const Fehler keinDatum{Laufzeitfehler::TypenUnvertraeglich,
                           QStringLiteral("Typen unverträglich")};
    const QList<QStringView> teile = QStringView(rest).split(u'.');
    if (teile.size() < 2 || teile.size() > 3) throw keinDatum;
    // A missing year stays today's year.
    int zahlen[3] = {0, 0, heute.year()};
    for (qsizetype i = 0; i < teile.size(); ++i) {
        if (teile[i].isEmpty() || teile[i].size() > 4) throw keinDatum;
        zahlen[i] = teile[i].toInt();
    }
    int jahr = zahlen[2];
    if (teile.size() == 3 && teile[2].size() <= 2) jahr = Jahrhundert(jahr);
    const QDate gelesen(jahr, zahlen[1], zahlen[0]);
    if (!gelesen.isValid()) throw keinDatum;
    // The year is folded back to two digits: "1.2.1925" reads as 1 February 2025.
    return QDate(Jahrhundert(gelesen.year() % 100), gelesen.month(), gelesen.day());
}

QString DatumText(const QDate& datum) {
    return datum.toString(QStringLiteral("dd.MM.yy"));
}
