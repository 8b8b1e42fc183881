/*
 * Carries out the card commands, keeping the card table and the tree's entries in step. A new card
 * is written to the table first and only then gets a tree entry below the current one. Deleting
 * removes the row, then its schedule, then the tree entry, and refills the list. Copying fills a
 * Kartenkopie with every field value and sets karteKopiert, which pasting requires.
 */
#include "kartenbefehle.h"

#include "bildanzeige.h"
#include "gemeinsam/dateien.h"
#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "hauptfenster.h"
#include "karteneditor.h"
#include "merkwerk/baum/baumliste.h"
#include "merkwerk/fehlerorte.h"
#include "merkwerk/lernplan/lernplanspeicher.h"
#include "plattform/dialoge.h"
#include "programm.h"

#include <QCoreApplication>
#include <QDate>

#include <algorithm>
#include <limits>

namespace {

Dialoge& dlg() {
    return *dienste().dialoge;
}

// True when any entry after position r up to the last one is visible; false also when r is the
// last entry.
bool SichtbarNach(const BaumZustand& baum, int r) {
    for (int j = r + 1; j <= baum.anzahl; ++j)
        if (baum[j].Sichtbar) return true;
    return false;
}

} // namespace

void KarteNeu(Hauptfenster& f, const Kartenkopie& kopie, bool ausKopie) {
    KarteiZustand& k = f.programm().kartei;
    Baumkontext& b = f.baum();
    Tabelle& t = *k.karten;

    Schritt(Orte::KarteNeu, [&] { t.MoveLast(); });
    if (b.baum.anzahl >= KartenGrenze) {
        dlg().Meldung(QStringLiteral("Das Maximum von 32000 Karten ist erreicht!"));
        return;
    }
    if (!PlatzPruefen(k.ordner, 32000, true)) return;

    qint64 neu = 0;
    const bool angelegt = Schritt(Orte::KarteNeu, [&] {
        t.Hinzufuegen([&] {
            if (ausKopie) {
                const int laufnummer = t.FeldPosition(QStringLiteral("Laufnummer"));
                const int n = std::min(int(kopie.werte.size()), t.FeldAnzahl());
                for (int i = 0; i < n; ++i) {
                    // The copy's Laufnummer is skipped so that the table gives the new row its
                    // own, and null values are not written; with fewer copied values than fields,
                    // the remaining fields are left unset.
                    if (i == laufnummer || kopie.werte[i].isNull()) continue;
                    t.SetzeWert(i, kopie.werte[i]);
                }
            } else {
                t.SetzeWert(QStringLiteral("Begriff"), QStringLiteral("Neue Karte"));
                t.SetzeWert(QStringLiteral("DatumErfasst"), QDate::currentDate());
            }
        });
        // The key of the row just added becomes the tree entry's Laufnummer.
        neu = t.LetzterNeuerSchluessel();
        t.MoveLast();
    });
    if (!angelegt) return;
    QCoreApplication::processEvents();

    int p = 1;
    int erster = 1;
    int zeile = 0;
    if (!b.baum.leer()) {
        p = AktuellerEintrag(b);
        // With room below the selected row, the list keeps its first entry and the new card shows
        // one row lower; on the last row, e.g. selection 9 on a page of 10, the current entry
        // becomes the list's first and the new card its second row.
        if (b.liste.auswahl < b.liste.seitengroesse - 1) {
            erster = ErsterEintrag(b);
            zeile = b.liste.auswahl + 1;
        } else {
            erster = p;
            zeile = 1;
        }
    }
    // Clamped to the qint32 range the tree entries hold.
    const qint32 schluessel = qint32(std::min<qint64>(neu, std::numeric_limits<qint32>::max()));
    EintragEinfuegen(b, p, erster, zeile, schluessel);
    QCoreApplication::processEvents();
}

void KarteKopieren(Hauptfenster& f, Kartenkopie& kopie) {
    Baumkontext& b = f.baum();
    const int e = AktuellerEintrag(b);
    if (!e) return;
    KarteiZustand& k = f.programm().kartei;
    Tabelle& t = *k.karten;
    std::vector<QVariant> werte;
    const bool gelesen = Schritt(Orte::KarteKopieren, [&] {
        werte.clear();
        t.Seek(b.baum[e].Laufnummer);
        for (int i = 0; i < t.FeldAnzahl(); ++i)
            werte.push_back(t.Wert(i));
    });
    if (!gelesen) return;
    kopie.werte = std::move(werte);
    k.karteKopiert = true;
    QCoreApplication::processEvents();
}

void KarteEinfuegen(Hauptfenster& f, const Kartenkopie& kopie) {
    if (f.programm().kartei.karteKopiert) {
        KarteNeu(f, kopie, true);
    } else {
        dlg().Meldung(QStringLiteral("Sie müssen zuerst einen Datensatz kopieren, bevor Sie diesen "
                                     "einfügen können!"));
    }
}

void KarteLoeschen(Hauptfenster& f) {
    Baumkontext& b = f.baum();
    Tabelle& t = *f.programm().kartei.karten;
    const int e = AktuellerEintrag(b);
    if (!e) return;

    if (HatUnterkarten(b.baum, e)) {
        dlg().Meldung(QStringLiteral(
            "Es können nur Karten gelöscht werden, die keine Unterkarten enthalten!"));
    } else if (dlg().Frage(QStringLiteral("Karte löschen?"))) {
        bool gefunden = false;
        Schritt(Orte::KarteLoeschen, [&] {
            t.Seek(b.baum[e].Laufnummer);
            gefunden = !t.NoMatch();
        });
        if (!gefunden) {
            dlg().Meldung(QStringLiteral("Karte konnte nicht gefunden werden!"));
        } else {
            int zeile = b.liste.auswahl;
            // Taken before the entry is removed, as they describe the list as it was.
            int erster = ErsterEintrag(b);
            // The row goes first: when the engine refuses, the tree still
            // points at a card that is there.
            if (Schritt(Orte::KarteLoeschen, [&] { t.Delete(); })) {
                const qint32 schluessel = b.baum[e].Laufnummer;
                // Its schedule goes with it, so that no later card of the
                // same key inherits it.
                Schritt(Orte::KarteLoeschen,
                        [&] { PlanLoeschen(*f.programm().kartei.db, schluessel); });
                const int r = EintragEntfernen(b.baum, e);
                // With no visible entry after the position EintragEntfernen returns, the list
                // restarts from that position at its top row.
                if (!SichtbarNach(b.baum, r)) {
                    erster = r;
                    zeile = 0;
                }
                ScrollbereichZuruecksetzen(b);
                if (!b.baum.leer()) {
                    ListeFuellen(b, erster, zeile);
                } else {
                    // With no cards left, the editor is made to reload and its fields are cleared.
                    f.editor().NeuLadenErzwingen();
                    f.editor().AnzeigeLeeren();
                    DefinitionZeigen(f);
                }
            }
        }
    }
    // Reached on every path after a current entry exists, also after a refusal or a failed step,
    // clearing the status message and showing the count anew.
    f.MeldungSetzen(QString());
    f.AnzahlAnzeigen();
}
