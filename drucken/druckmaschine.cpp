/*
 * Drives a print run: it walks the tree entries from erster to letzter, lays their cards out on
 * each sheet in a grid of rows and columns, and hands each report object to its drawing function.
 * KartenDrucken starts with DruckBeginnen. For each sheet it calls SeiteBeginnen and prints the
 * once-per-sheet objects, then prints the per-cell objects of each card that NaechsteKarte finds,
 * and it ends with DruckBeenden. The Druck carries the shared state: the current entry, sheet, row
 * and column, and the origin that ObjektUrsprung sets for each object. Printer and source calls
 * here go through Schritt with their procedure's error place.
 */
#include "druck.h"

#include "drucken/hilfen.h"
#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "plattform/dialoge.h"
#include "plattform/uhr.h"

#include <QCoreApplication>

#include <algorithm>

Druck::Druck(Reportdefinition& r, Drucker& dr, Druckquelle& q, Druckprogramm p,
             Druckrueckmeldung* rm)
    : report(r), zellen(ZellenBerechnen(r.seite)), drucker(dr), quelle(q), programm(p),
      rueckmeldung(rm) {}

namespace {

// For example, Fortschritt(2, 5) gives "Seite 2 von 5 wird gedruckt...".
QString Fortschritt(int seite, int gesamt) {
    return QStringLiteral("Seite ") + QString::number(seite) + QStringLiteral(" von ") +
           QString::number(gesamt) + QStringLiteral(" wird gedruckt...");
}

// Between cards. Asking the event loop costs a system call, so it is asked
// at most every 20 ms: a click still shows without delay.
void EreignisseZulassen(Druck& d, bool immer = false) {
    // Without an application instance there is no event loop to run.
    if (!QCoreApplication::instance()) return;
    // The first call, while the timer is still invalid, always runs; `immer` forces a pass at the
    // start and end of a run.
    if (!immer && d.ereignisse.isValid() && d.ereignisse.elapsed() < 20) return;
    QCoreApplication::processEvents();
    d.ereignisse.start();
}

// Before every sheet the window system gets its turn through the clock
// service, so the cancel click is seen between sheets.
void VorDemBlatt() {
    if (dienste().uhr) dienste().uhr->EreignisseVerarbeiten();
}

bool KarteLeer(Druck& d) {
    std::optional<QString> definition;
    std::optional<QString> grafik;
    Schritt(d.Ort(Prozedur::KartenDrucken), [&] {
        definition = d.quelle.Feld(QStringLiteral("Definition"));
        grafik = d.quelle.Feld(QStringLiteral("Grafik"));
    });
    // A card counts as empty when its Definition is missing, empty or only a line break and it has
    // no Grafik field at all. A Grafik field that exists, even an empty one, makes the card
    // non-empty. If the lookup fails before either field is read, the card counts as empty.
    const bool ohneText =
        !definition || definition->isEmpty() || *definition == QStringLiteral("\r\n");
    return ohneText && !grafik.has_value();
}

// Looks up entries from the current one on until one is to be printed; its
// card is then current. False when the run ends: a missing card, or no
// entry left.
bool NaechsteKarte(Druck& d) {
    const QString ort = d.Ort(Prozedur::KartenDrucken);
    // d.aktuell advances in place: on true it points at the card found, and the caller must step
    // past it. A cancelled command ends the search.
    for (; d.aktuell <= d.letzter && !BefehlAbgebrochen(); ++d.aktuell) {
        bool gefunden = false;
        // A lookup the user chose to ignore skips that entry.
        const bool gelesen = Schritt(ort, [&] { gefunden = d.quelle.KarteSuchen(d.aktuell); });
        // An entry whose card the lookup does not find ends the whole run; it is not skipped.
        if (gelesen && !gefunden) return false;
        EreignisseZulassen(d);
        if (!gelesen) continue;
        if (d.nurMarkierte) {
            bool markiert = false;
            Schritt(ort, [&] { markiert = d.quelle.Markiert(); });
            if (!markiert) continue;
        }
        // The emptiness check runs only when empty cards are to be left out.
        if (!d.auchLeere && KarteLeer(d)) continue;
        return true;
    }
    return false;
}

} // namespace

int SeitenGesamt(int erster, int letzter, const Zellenmasse& zellen) {
    // Example: with erster 1, letzter 10 and 4 cells per sheet there are 10 entries, and (10 + 3)
    // / 4 gives 3 sheets. An empty range gives 0.
    if (zellen.jeSeite < 1) return 1;
    const qint64 eintraege = qint64(letzter) - erster + 1;
    if (eintraege <= 0) return 0;
    return Klemmen((eintraege + zellen.jeSeite - 1) / zellen.jeSeite);
}

void DruckBeginnen(Druck& d) {
    if (d.rueckmeldung) d.rueckmeldung->AbbruchZuruecksetzen();
    // Remembers the current card so that DruckBeenden can put it back.
    Schritt(d.Ort(Prozedur::DruckBeginnen), [&] { d.quelle.KarteMerken(); });
    d.seite = 1;
    if (d.rueckmeldung) d.rueckmeldung->DruckBegonnen(Fortschritt(1, d.seitenGesamt));
    // The forced pass lets the first progress message show before any drawing starts.
    EreignisseZulassen(d, true);
}

void DruckBeenden(Druck& d) {
    const QString ort = d.Ort(Prozedur::DruckBeenden);
    Schritt(ort, [&] { d.drucker.DokumentBeenden(); });
    Schritt(ort, [&] { d.quelle.KarteWiederherstellen(); });
    EreignisseZulassen(d, true);
    if (d.rueckmeldung) d.rueckmeldung->DruckBeendet();
}

void KartenDrucken(Druck& d, const Druckauftrag& auftrag) {
    // A range that is empty or starts below 1 prints nothing and never touches the printer.
    if (auftrag.erster < 1 || auftrag.erster > auftrag.letzter) return;
    const Befehlsrahmen rahmen;
    d.erster = auftrag.erster;
    d.letzter = auftrag.letzter;
    d.aktuell = auftrag.erster;
    d.nurMarkierte = auftrag.nurMarkierte;
    d.auchLeere = auftrag.auchLeere;
    d.seitenGesamt = auftrag.seitenGesamt;
    const QString ort = d.Ort(Prozedur::KartenDrucken);
    const int zeilen = d.report.seite[Seite::Zeilen];
    const int spalten = d.report.seite[Seite::Spalten];
    const bool linien = FlagAn(d.report.seite[Seite::Trennlinien]);

    DruckBeginnen(d);
    // DruckBeginnen resets seite to 1; a partial run from the preview then continues the numbering
    // from ersteSeite.
    d.seite = std::max(1, auftrag.ersteSeite);
    int blaetter = 0;
    bool imBlatt = false;
    int zuletzt = auftrag.zuvor; // the entry printed last
    for (;;) {
        // A sheet starts only when a card is left for it, so skipped cards
        // at the end of a run leave no empty sheet behind.
        if (!NaechsteKarte(d)) break;
        // The first sheet's progress was already shown by DruckBeginnen.
        if (d.seite > 1 && d.rueckmeldung) {
            d.rueckmeldung->FortschrittZeigen(Fortschritt(d.seite, d.seitenGesamt));
        }
        // Page objects show the card that was current before the look ahead.
        if (zuletzt == 0)
            Schritt(ort, [&] { d.quelle.KarteWiederherstellen(); });
        else
            Schritt(ort, [&] { d.quelle.KarteSuchen(zuletzt); });
        VorDemBlatt();
        Schritt(ort, [&] { d.drucker.ZeichenmodusKopieren(); });
        SeiteBeginnen(d);
        // Once-per-sheet objects get the entry number of the sheet's first card, while the source
        // holds the card printed last before it.
        ObjekteDrucken(d, EinmalJeBlatt, d.aktuell);
        imBlatt = true;
        bool ende = false;
        // For the first cell NaechsteKarte looks up the same entry again, because aktuell was not
        // advanced after the look ahead.
        for (d.zeile = 0; d.zeile < zeilen && !ende; ++d.zeile) {
            for (d.spalte = 0; d.spalte < spalten && !ende; ++d.spalte) {
                if (!NaechsteKarte(d)) {
                    ende = true;
                    break;
                }
                ObjekteDrucken(d, InJederZelle, d.aktuell);
                // zuletzt keeps this entry for the next sheet's page objects.
                zuletzt = d.aktuell++;
                ende = d.aktuell > d.letzter;
            }
        }
        // When the cards run out inside a sheet, no SeiteBeenden follows; the separator lines and
        // DokumentBeenden after the loop close that sheet.
        if (ende) break;
        imBlatt = false;
        if (linien) TrennlinienDrucken(d);
        Schritt(ort, [&] { d.drucker.SeiteBeenden(); });
        // A cancel request is looked at only after a whole sheet. The request is reset before the
        // question, so answering no continues with the next sheet.
        if (d.rueckmeldung && d.rueckmeldung->AbbruchAngefordert()) {
            d.rueckmeldung->AbbruchZuruecksetzen();
            if (dienste().dialoge->Frage(
                    QStringLiteral("Wollen Sie den Vorgang wirklich abbrechen?"))) {
                break;
            }
        } else if (d.rueckmeldung) {
            d.rueckmeldung->SeiteFertig();
        }
        ++d.seite;
        // With blaetter 0 the count never matches, because the counter is at least 1 when it is
        // compared.
        if (d.seite > d.seitenGesamt || ++blaetter == auftrag.blaetter) break;
    }
    // Separator lines for a sheet that the card loop left open.
    if (imBlatt && linien) TrennlinienDrucken(d);
    Schritt(ort, [&] { d.drucker.DokumentBeenden(); });
    DruckBeenden(d);
}

// Prints one sheet without looking up any card: every cell gets entry 1.
void TestseiteDrucken(Druck& d) {
    const Befehlsrahmen rahmen;
    const QString ort = d.Ort(Prozedur::TestseiteDrucken);
    const Seiteneinstellung& s = d.report.seite;
    d.seite = 1;
    d.seitenGesamt = 1;
    d.aktuell = 1;
    Schritt(ort, [&] { d.drucker.ZeichenmodusKopieren(); });
    SeiteBeginnen(d);
    ObjekteDrucken(d, EinmalJeBlatt, d.aktuell);
    // Cells below the sheet or on top of one another (no height) would only
    // repeat what is printed already.
    for (d.zeile = 0; d.zeile < s[Seite::Zeilen]; ++d.zeile) {
        // The first row always prints. Example: with cell height 3000 and sheet height 16838, row
        // 5 starts at 15000 and prints, while row 6, at 18000, ends the loop.
        if (d.zeile > 0 &&
            (d.zellen.hoehe <= 0 || qint64(d.zeile) * d.zellen.hoehe > s[Seite::Hoehe]))
            break;
        for (d.spalte = 0; d.spalte < s[Seite::Spalten]; ++d.spalte) {
            if (d.spalte > 0 &&
                (d.zellen.breite <= 0 || qint64(d.spalte) * d.zellen.breite > s[Seite::Breite])) {
                break;
            }
            ObjekteDrucken(d, InJederZelle, d.aktuell);
        }
    }
    if (FlagAn(s[Seite::Trennlinien])) TrennlinienDrucken(d);
    Schritt(ort, [&] { d.drucker.SeiteBeenden(); });
    Schritt(ort, [&] { d.drucker.DokumentBeenden(); });
}

void SeiteBeginnen(Druck& d) {
    const QString ort = d.Ort(Prozedur::SeiteBeginnen);
    Drucker& dr = d.drucker;
    auto schrift = [&](double groesse, bool fettKursiv) {
        // Each call also moves the position back to 1500, 1500 and resets the colour to Farbe(0).
        dr.PositionSetzen(1500, 1500);
        dr.Schriftname(QStringLiteral("Arial"));
        dr.Textfarbe(Farbe(0));
        dr.Schriftgroesse(groesse);
        dr.Fett(fettKursiv);
        dr.Kursiv(fettKursiv);
        dr.Unterstrichen(false);
    };
    Schritt(ort, [&] { schrift(15, true); });
    // The blank starts the sheet on the printer.
    Schritt(ort, [&] { dr.Text(QStringLiteral(" ")); });
    // The objects then start from 10-point plain Arial, not from the 15-point bold italic used for
    // the blank.
    Schritt(ort, [&] { schrift(10, false); });
}

void ObjekteDrucken(Druck& d, Objektplatz platz, int eintrag) {
    d.verschiebung = 0;
    // Objects are printed in index order, from 0 through LetztesObjekt.
    for (int i = 0; i <= d.report.LetztesObjekt(); ++i) {
        // A placement of any other value prints nowhere.
        if (d.report.objekte[size_t(i)].wert[Obj::Platzierung] != platz) continue;
        d.objekt = i;
        ObjektUrsprung(d);
        // An object of any other kind is skipped without an error.
        switch (d.Objekt().wert[Obj::Art]) {
        case Feldobjekt:
            FeldObjektDrucken(d);
            break;
        case Textobjekt:
            TextObjektDrucken(d, eintrag);
            break;
        case Kombiobjekt:
            KombiObjektDrucken(d, eintrag);
            break;
        case Grafikobjekt:
            GrafikObjektDrucken(d);
            break;
        case Rahmenobjekt:
            RahmenObjektDrucken(d);
            break;
        default:
            break;
        }
    }
    // After the loop no object is current, so Objekt() must not be called until the next loop sets
    // one.
    d.objekt = -1;
}

void ObjektUrsprung(Druck& d) {
    const Seiteneinstellung& s = d.report.seite;
    if (d.Objekt().wert[Obj::Platzierung] == EinmalJeBlatt) {
        d.ursprungX = s[Seite::AusgleichX];
        d.ursprungY = s[Seite::AusgleichY];
        return;
    }
    qint64 spalte = d.spalte;
    // The back side mirrors the columns: with 3 columns, column 0 takes the place of column 2.
    if (FlagAn(s[Seite::Rueckseite])) spalte = qint64(s[Seite::Spalten]) - 1 - d.spalte;
    // Example: AusgleichX 0, RandLinks 720, cell width 3000, InnenLinks 100 and column 1 give an
    // origin x of 3820.
    d.ursprungX = Klemmen(qint64(s[Seite::AusgleichX]) + s[Seite::RandLinks] +
                          spalte * d.zellen.breite + s[Seite::InnenLinks]);
    d.ursprungY = Klemmen(qint64(s[Seite::AusgleichY]) + s[Seite::RandOben] +
                          qint64(d.zeile) * d.zellen.hoehe + s[Seite::InnenOben]);
}

void TrennlinienDrucken(Druck& d) {
    const QString ort = d.Ort(Prozedur::TrennlinienDrucken);
    const Seiteneinstellung& s = d.report.seite;
    const Zellenmasse& z = d.zellen;

    // A left margin below 720 twips is raised to 720 for the start of the lines.
    const qint64 startX =
        qint64(s[Seite::AusgleichX]) + (s[Seite::RandLinks] <= 719 ? 720 : s[Seite::RandLinks]);
    // Example: width 11906 with both margins at 500 gives min(10906, 10466), so each line is 10466
    // long.
    const int laengeX =
        Klemmen(std::min(qint64(s[Seite::Breite]) - s[Seite::RandLinks] - s[Seite::RandRechts],
                         qint64(s[Seite::Breite]) - 1440));
    // Lines of cells without height would all lie on the first one.
    for (qint64 b = 1; b <= s[Seite::Zeilen] && (b == 1 || z.hoehe > 0); ++b) {
        const int y = Klemmen(qint64(s[Seite::AusgleichY]) + s[Seite::RandOben] + b * z.hoehe);
        Schritt(ort, [&] {
            d.drucker.PositionSetzen(Klemmen(startX), y);
            d.drucker.Linie(laengeX, 0);
        });
    }

    const qint64 startY =
        qint64(s[Seite::AusgleichY]) + (s[Seite::RandOben] <= 719 ? 720 : s[Seite::RandOben]);
    const int laengeY =
        Klemmen(std::min(qint64(s[Seite::Hoehe]) - s[Seite::RandOben] - s[Seite::RandUnten],
                         qint64(s[Seite::Hoehe]) - 1440));
    // Vertical lines lie at the right edge of each column in the same way, starting from the top
    // margin, which is raised to at least 720 as well.
    for (qint64 b = 1; b <= s[Seite::Spalten] && (b == 1 || z.breite > 0); ++b) {
        const int x = Klemmen(qint64(s[Seite::AusgleichX]) + s[Seite::RandLinks] + b * z.breite);
        Schritt(ort, [&] {
            d.drucker.PositionSetzen(x, Klemmen(startY));
            d.drucker.Linie(0, laengeY);
        });
    }
}
