#include "testfilter.h"

namespace {
// A stored date may carry a time ("yyyy-MM-dd HH:mm:ss"); the dates bound
// here are plain days, so "before day d" is "< d" and "up to day d" is
// "< d + 1".
const QString kNichtSeit = QStringLiteral("([TestDatum] IS NULL OR [TestDatum] < ?)");
} // namespace

bool FilterAktiv(const Testfilter& f) {
    return f.datum.art != Datumsart::Aus || f.stufeAktiv || f.quoteAktiv || f.nurTestAktiv;
}

void BedingungAnfuegen(Filterbedingung& b, const QString& text, const QVariantList& werte) {
    if (!b.text.isEmpty()) b.text += QStringLiteral(" AND ");
    b.text += text;
    b.werte += werte;
}

Filterbedingung FilterBedingung(const Testfilter& f, const QDate& heute) {
    Filterbedingung b;
    const Datumsfilter& d = f.datum;
    switch (d.art) {
    case Datumsart::Aus:
        break;
    case Datumsart::NieGetestet:
        BedingungAnfuegen(b, QStringLiteral("[TestDatum] IS NULL"), {});
        break;
    case Datumsart::NichtGetestetSeit:
        BedingungAnfuegen(b, kNichtSeit, {d.datum});
        break;
    case Datumsart::NichtGetestetSeitTagen:
        BedingungAnfuegen(b, kNichtSeit, {heute.addDays(-qint64(d.tage))});
        break;
    case Datumsart::ErfasstZwischen:
        BedingungAnfuegen(b, QStringLiteral("([DatumErfasst] >= ? AND [DatumErfasst] < ?)"),
                          {d.von, d.bis.addDays(1)});
        break;
    }
    if (f.stufeAktiv)
        BedingungAnfuegen(b, QStringLiteral("COALESCE([Teststufe], 0) BETWEEN ? AND ?"),
                          {f.stufeVon, f.stufeBis});
    if (f.quoteAktiv)
        BedingungAnfuegen(b, QStringLiteral("COALESCE([TestQuote], 0) < ?"), {f.quoteUnter});
    // Yes is stored as -1; a file from elsewhere may hold 1.
    if (f.nurTestAktiv) BedingungAnfuegen(b, QStringLiteral("[TestAktiv] <> 0"), {});
    return b;
}
