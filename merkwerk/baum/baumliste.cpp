#include "baumliste.h"

#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "merkwerk/fehlerorte.h"
#include "plattform/dialoge.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const QString KarteFehlt = QStringLiteral("Karte konnte nicht gefunden werden!");

// A term holds 125 characters; one from elsewhere may be megabytes long,
// which a list line or a path cannot show and would take long to lay out.
constexpr qsizetype kBegriffAnzeige = 1000;

void Seite(Baumkontext& k, int erster) {
    const BaumZustand& baum = k.baum;
    auto& zeilen = k.liste.zeilen;
    zeilen.clear();
    for (int i = erster; i <= baum.anzahl && int(zeilen.size()) < k.liste.seitengroesse; ++i) {
        if (baum[i].Sichtbar) zeilen.push_back({BaumZeile(k, i), i});
    }
}

// First entry of the page that ends with the last visible entry, and how
// many visible entries that page holds (0 when none is visible).
std::pair<int, int> LetzteSeite(const Baumkontext& k) {
    int gezaehlt = 0;
    int erster = 0;
    for (int j = k.baum.anzahl; j >= 1 && gezaehlt < k.liste.seitengroesse; --j) {
        if (k.baum[j].Sichtbar) {
            ++gezaehlt;
            erster = j;
        }
    }
    return {erster, gezaehlt};
}

void ScrollZeigen(Baumkontext& k) {
    k.liste.scroll.programmSetzt = true;
    k.anzeige.ScrollAnzeigen();
    k.liste.scroll.programmSetzt = false;
}

} // namespace

int SeitengroesseAusHoehe(int hoeheTwips) {
    return std::max(1, int(std::lround(hoeheTwips / 195.0)));
}

int AktuellerEintrag(const Baumkontext& k) {
    const auto& l = k.liste;
    if (l.auswahl < 0 || l.auswahl >= int(l.zeilen.size())) return 0;
    return l.zeilen[l.auswahl].eintrag;
}

int ErsterEintrag(const Baumkontext& k) {
    return k.liste.zeilen.empty() ? 0 : k.liste.zeilen.front().eintrag;
}

void ListeFuellen(Baumkontext& k, int erster, int zeile, bool karteZeigen) {
    auto& l = k.liste;
    l.zeilen.clear();
    l.auswahl = -1;
    if (!k.baum.leer()) {
        Seite(k, std::clamp(erster, 1, k.baum.anzahl));
        if (l.zeilen.empty()) {
            // Nothing visible from erster on (its branch was just closed):
            // an empty list with cards would leave nothing to act on.
            const auto [ende, anzahl] = LetzteSeite(k);
            if (anzahl > 0) {
                Seite(k, ende);
                zeile = anzahl - 1;
            }
        }
    }
    if (!l.zeilen.empty()) l.auswahl = std::clamp(zeile, 0, int(l.zeilen.size()) - 1);
    k.anzeige.ListeAnzeigen();
    if (karteZeigen && l.auswahl >= 0) {
        ScrollPositionSetzen(k, AktuellerEintrag(k));
        k.anzeige.KarteAnzeigen(AktuellerEintrag(k));
    }
}

void ZeileGewaehlt(Baumkontext& k, int zeile) {
    auto& l = k.liste;
    if (k.baum.leer() || zeile < 0 || zeile >= int(l.zeilen.size())) return;
    l.auswahl = zeile;
    ScrollPositionSetzen(k, AktuellerEintrag(k));
    k.anzeige.KarteAnzeigen(AktuellerEintrag(k));
}

QString EintragBegriff(Baumkontext& k, int i) {
    for (bool ersetzt = false;; ersetzt = true) {
        std::optional<QString> begriff;
        if (!Schritt(Orte::EintragBegriff,
                     [&] { begriff = k.karten.Begriff(k.baum[i].Laufnummer); })) {
            return {};
        }
        if (begriff) {
            QString b = *begriff;
            if (b.size() > 2 && b.endsWith(QStringLiteral("\r\n"))) b.chop(2);
            if (b.size() > kBegriffAnzeige)
                b.truncate(kBegriffAnzeige - (b[kBegriffAnzeige - 1].isHighSurrogate() ? 1 : 0));
            return b;
        }
        // One replacement per line: a card that is still missing after it
        // (or one that could not be made) leaves the line without a term,
        // and the next page with the line neither reports it nor tries again.
        if (ersetzt || !k.liste.fehlendGemeldet.insert(k.baum[i].Laufnummer).second) return {};
        dienste().dialoge->Meldung(KarteFehlt);
        if (!ErsatzkarteAnlegen(k.baum, k.karten, i)) return {};
    }
}

QString BaumZeile(Baumkontext& k, int i) {
    const BaumZustand& baum = k.baum;
    QString begriff = EintragBegriff(k, i);
    begriff.replace(QLatin1Char('\r'), QLatin1Char(' '));
    begriff.replace(QLatin1Char('\n'), QLatin1Char(' '));

    QString marke = QStringLiteral("   ");
    if (HatUnterkarten(baum, i)) {
        marke = baum[i + 1].Sichtbar ? QStringLiteral("-- ") : QStringLiteral("+ ");
    }
    const QString einzug(8 * std::max(0, baum[i].Ebene - 1), QLatin1Char(' '));
    if (k.karten.BegriffVerborgen()) begriff = QStringLiteral("*****");
    return einzug + marke + begriff;
}

QString BaumPfad(Baumkontext& k, int i) {
    QStringList teile;
    int gesucht = k.baum[i].Ebene - 1;
    for (int j = i - 1; j >= 1 && gesucht >= 1; --j) {
        if (k.baum[j].Ebene == gesucht) {
            teile.prepend(EintragBegriff(k, j));
            --gesucht;
        }
    }
    return teile.join(QStringLiteral(" -- "));
}

void ScrollbereichZuruecksetzen(Baumkontext& k) {
    auto& s = k.liste.scroll;
    s.minimum = 1;
    s.maximum = std::max(1, k.baum.anzahl);
    s.wert = 1;
    ScrollZeigen(k);
}

void ScrollPositionSetzen(Baumkontext& k, int e) {
    if (e < 1 || e > k.baum.anzahl) return;
    k.liste.scroll.wert = e;
    ScrollZeigen(k);
}

void ScrollGeaendert(Baumkontext& k, int v) {
    auto& s = k.liste.scroll;
    if (k.baum.leer() || s.programmSetzt || s.inBehandlung) return;
    s.inBehandlung = true;
    const BaumZustand& baum = k.baum;
    v = std::clamp(v, 1, baum.anzahl);
    int ziel = 0;
    if (v > s.wert) {
        for (int j = v; j <= baum.anzahl && !ziel; ++j) {
            if (baum[j].Sichtbar) ziel = j;
        }
    } else {
        for (int j = v; j >= 1 && !ziel; --j) {
            if (baum[j].Sichtbar) ziel = j;
        }
    }
    if (ziel && ziel != AktuellerEintrag(k)) {
        s.wert = ziel;
        ScrollZeigen(k);
        ListeFuellen(k, ziel, 0);
    } else {
        // The page stays, so the bar goes back to the card it shows.
        ScrollZeigen(k);
    }
    s.inBehandlung = false;
}

bool EintragEinfuegen(Baumkontext& k, int p, int erster, int zeile, qint32 laufnummer) {
    const Einordnung e = EintragEinordnen(k.baum, p, laufnummer);
    if (!e.eintrag) return false;
    if (e.seitenanfang) {
        // The new line could not stand below the caller's page.
        erster = e.seitenanfang;
        zeile = 1;
    }
    ScrollbereichZuruecksetzen(k);
    ListeFuellen(k, erster, zeile);
    return true;
}
