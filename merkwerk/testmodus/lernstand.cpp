/*
 * Counts what the progress charts show from the per-card values that KartenstaendeLesen pulls
 * through BereichDurchlaufen. LernstandBerechnen makes one pass over the cards. It adds each card
 * to a level, to either a rate class or the untested count, and to a day slot or one of the three
 * overflow counts.
 */
#include "lernstand.h"

#include "testauswahl.h"

#include <algorithm>
#include <cmath>

Lernstand LernstandBerechnen(const std::vector<Kartenstand>& karten, const QDate& heute) {
    Lernstand s;
    s.karten = int(karten.size());
    for (const Kartenstand& k : karten) {
        ++s.proStufe[k.stufe.value_or(0)];
        if (k.anzahl > 0) {
            const double q = k.quote.value_or(0);
            // Rates are clamped to 0..100 before the class is taken: 37.5 gives 3, while 100 gives
            // 10 and is pulled into class 9. A missing rate counts as 0.
            const int klasse =
                std::isfinite(q) ? int(std::floor(std::clamp(q, 0.0, 100.0) / 10)) : 0;
            ++s.quoten[std::min(klasse, QuotenKlassen - 1)];
        } else {
            ++s.nieGetestet;
        }
        if (!k.testDatum) {
            ++s.ohneDatum;
            continue;
        }
        // A test yesterday is 1 day and lands in proTag[58]; 60 days or more goes to aelter.
        const qint64 tage = k.testDatum->daysTo(heute);
        if (tage < 0)
            ++s.spaeter;
        else if (tage >= LernstandTage)
            ++s.aelter;
        else
            ++s.proTag[LernstandTage - 1 - tage];
    }
    return s;
}

std::vector<Kartenstand> KartenstaendeLesen(Datenbank& db, const BaumZustand& baum,
                                            const Testbereich& b) {
    std::vector<Kartenstand> karten;
    const QStringList felder = {QStringLiteral("Teststufe"), QStringLiteral("TestAnzahl"),
                                QStringLiteral("TestQuote"), QStringLiteral("TestDatum")};
    BereichDurchlaufen(db, baum, b, felder, {}, [&](int, const QVariantList& w) {
        Kartenstand k;
        bool ok = false;
        // Only values that convert fill their field; a null level stays empty and counts as level
        // 0.
        if (const int stufe = w[0].toInt(&ok); ok) k.stufe = stufe;
        k.anzahl = w[1].toInt();
        if (const double q = w[2].toDouble(&ok); ok) k.quote = q;
        if (w[3].typeId() == QMetaType::QDate)
            k.testDatum = w[3].toDate();
        else if (w[3].typeId() == QMetaType::QDateTime)
            k.testDatum = w[3].toDateTime().date();
        karten.push_back(k);
    });
    return karten;
}

QString QuotenKlasseText(int klasse) {
    const int von = klasse * 10;
    const int bis = klasse == QuotenKlassen - 1 ? 100 : von + 9;
    return QStringLiteral("%1–%2").arg(von).arg(bis);
}
