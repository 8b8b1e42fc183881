/*
 * Checks the fourteen sheet entries. Seitenfelder holds, per box, the text as typed or shown and
 * the tag as last shown for the stored value; a check runs only when they differ. Lesen normalises
 * the text and checks it against SeitenBereich. For rows and columns, Lesen also recomputes the
 * cell size and clears inner margins that no longer fit. After a store, changes below
 * Seite::Zeilen rerun rows and columns, then the cells are drawn and the objects fitted and shown.
 */
#include "seitenwerte.h"

#include "ansicht.h"
#include "drucken/hilfen.h"
#include "objektwerte.h"
#include "wertpruefen.h"

#include <cmath>

namespace {

bool Anzahl(int i) {
    return i == Seite::Zeilen || i == Seite::Spalten;
}

QString Anzeige(const Designer& d, int i) {
    return Anzahl(i) ? QString::number(d.Wert(i)) : EinheitText(d.Wert(i), d.einheit);
}

// Steps that every check runs: read, check, and for rows and columns the
// new cell size. Gives the accepted value.
std::optional<int> Lesen(Designer& d, Seitenfelder& f, int i) {
    qint64 v = 0;
    if (Anzahl(i)) {
        const double zahl = std::floor(DezimalLesen(f.text[size_t(i)]));
        // Clamping before the cast keeps huge or infinite counts from overflowing qint64; the
        // range check then refuses them.
        v = qint64(std::clamp(zahl, -1e12, 1e12));
        f.text[size_t(i)] = QString::number(v);
    } else {
        const double zahl = MassRunden(DezimalLesen(f.text[size_t(i)]), d.einheit);
        f.text[size_t(i)] = ZahlText(zahl);
        v = TwipsVon(zahl, d.einheit);
    }
    const Seitengrenzen g = SeitenBereich(d, i);
    const Wertpruefung w = WertPruefen(v, g.minimum, g.maximum, !Anzahl(i), d.einheit);
    if (!w.akzeptiert) return std::nullopt;

    Seiteneinstellung& s = d.report.seite;
    auto innenNull = [&](int a, int b) {
        s[size_t(a)] = s[size_t(b)] = 0;
        f.text[size_t(a)] = f.tag[size_t(a)] = QStringLiteral("0");
        f.text[size_t(b)] = f.tag[size_t(b)] = QStringLiteral("0");
    };
    // The cell height comes from the sheet height less the top and bottom margins, passed with the
    // row count to Abrunden.
    if (i == Seite::Zeilen) {
        d.zellen.hoehe = Klemmen(
            Abrunden(qint64(s[Seite::Hoehe]) - s[Seite::RandOben] - s[Seite::RandUnten], w.wert));
        // When both inner margins together no longer fit, both are set to 0 in the report, text
        // and tag, so their boxes show 0 and a later leave stores nothing.
        if (d.zellen.hoehe < qint64(s[Seite::InnenOben]) + s[Seite::InnenUnten])
            innenNull(Seite::InnenOben, Seite::InnenUnten);
    } else if (i == Seite::Spalten) {
        d.zellen.breite = Klemmen(Abrunden(
            qint64(s[Seite::Breite]) - s[Seite::RandLinks] - s[Seite::RandRechts], w.wert));
        if (d.zellen.breite < qint64(s[Seite::InnenLinks]) + s[Seite::InnenRechts])
            innenNull(Seite::InnenLinks, Seite::InnenRechts);
    }
    return w.wert;
}

} // namespace

QString SeitenBeschriftung(const QString& caption, Einheit e) {
    const qsizetype auf = caption.indexOf(QLatin1Char('('));
    // Captions without "(" or without ")" at the end come back unchanged.
    if (auf < 0 || !caption.endsWith(QLatin1Char(')'))) return caption;
    return caption.left(auf + 1) + MasseinheitName(e) + QLatin1Char(')');
}

void SeitenfelderFuellen(const Designer& d, Seitenfelder& f) {
    for (int i = 0; i < 14; ++i)
        f.text[size_t(i)] = f.tag[size_t(i)] = Anzeige(d, i);
}

// Each margin is bounded by the sheet size less the opposite margin, so the two never exceed the
// sheet. For example, width 12000 with right margin 1000 allows left 0 to 11000. Inner margins are
// bounded the same way by the cell size, and the default covers the bottom inner margin.
Seitengrenzen SeitenBereich(const Designer& d, int i) {
    const auto w = [&](int k) { return qint64(d.Wert(k)); };
    const qint64 zb = d.zellen.breite;
    const qint64 zh = d.zellen.hoehe;
    switch (i) {
    case Seite::Breite:
    case Seite::Hoehe:
        return {1440, 43200};
    case Seite::RandLinks:
        return {0, w(Seite::Breite) - w(Seite::RandRechts)};
    case Seite::RandOben:
        return {0, w(Seite::Hoehe) - w(Seite::RandUnten)};
    case Seite::RandRechts:
        return {0, w(Seite::Breite) - w(Seite::RandLinks)};
    case Seite::RandUnten:
        return {0, w(Seite::Hoehe) - w(Seite::RandOben)};
    case Seite::AusgleichX:
    case Seite::AusgleichY:
        return {-720, 720};
    case Seite::Zeilen:
        return {1, 100};
    case Seite::Spalten:
        return {1, 9};
    case Seite::InnenLinks:
        return {0, zb - w(Seite::InnenRechts)};
    case Seite::InnenOben:
        return {0, zh - w(Seite::InnenUnten)};
    case Seite::InnenRechts:
        return {0, zb - w(Seite::InnenLinks)};
    default:
        return {0, zh - w(Seite::InnenOben)};
    }
}

bool SeitenWertPruefen(Designer& d, Seitenfelder& f, int i) {
    if (i < 0 || i >= 14) return false;
    // The box shows the stored value rounded to the unit: a box passed
    // through unchanged must not store that rounding (417 twips show as
    // 7.4 mm, which reads back as 420).
    if (f.text[size_t(i)] == f.tag[size_t(i)]) return false;
    const std::optional<int> v = Lesen(d, f, i);
    // Refused: the box shows the stored value again, and the tag stays as it was.
    if (!v) {
        f.text[size_t(i)] = Anzeige(d, i);
        return false;
    }
    // After normalising, a text equal to the shown one stores nothing, though Lesen may already
    // have recomputed the cell size.
    if (f.text[size_t(i)] == f.tag[size_t(i)]) return false;
    d.report.seite[size_t(i)] = *v;
    f.tag[size_t(i)] = f.text[size_t(i)];
    // The return values are ignored: the counts are unchanged, and only the cell size and their
    // box texts are redone.
    if (i < Seite::Zeilen) {
        // The cell size follows a new sheet size or margin.
        Lesen(d, f, Seite::Zeilen);
        Lesen(d, f, Seite::Spalten);
    }
    ZellenZeichnen(d);
    ObjekteEinpassen(d);
    ObjekteAnzeigen(d);
    return true;
}

// Only surrounding blanks are removed; an empty name is stored as it is.
void ReportnameSetzen(Designer& d, const QString& text) {
    d.report.name = text.trimmed();
}
