/*
 * Carries out a search or replace run over the card table. Bedingung builds the condition and,
 * when replacing, the replacement value. Ausfuehren opens a snapshot and moves through its finds
 * from the first or last match on. It maps each find to its entry in the card tree and shows it,
 * then asks or replaces. Ende puts the list back on the last card found and clears the busy flags.
 * Engine calls run inside Schritt with an error place; when one fails, the values it should set
 * keep their defaults and the run goes on or ends on them.
 */
#include "suchlauf.h"

#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "merkwerk/baum/baumliste.h"
#include "merkwerk/befehle.h"
#include "merkwerk/fehlerorte.h"
#include "merkwerk/kartei.h"
#include "merkwerk/status.h"
#include "plattform/dialoge.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

Dialoge& dlg() {
    return *dienste().dialoge;
}

// The entry of a card in the whole tree; 0 when it has none.
int EintragVon(const BaumZustand& baum, qint32 laufnummer) {
    // Entries count from 1 to anzahl; the search is linear.
    for (int i = 1; i <= baum.anzahl; ++i) {
        if (baum[i].Laufnummer == laufnummer) return i;
    }
    return 0;
}

} // namespace

Suchlauf::Suchlauf(KarteiZustand& kartei, Baumkontext& baum, Befehlszustand& befehl,
                   Abbruchwunsch& abbruch)
    : m_kartei(kartei), m_baum(baum), m_befehl(befehl), m_abbruch(abbruch) {}

bool Suchlauf::Bedingung(const Suchauftrag& a, Suchbedingung& b,
                         std::optional<Ersetzung>& ersetzung) {
    Tabelle& karten = *m_kartei.karten;
    std::vector<Suchfeld> felder;
    QStringList namen;
    Schritt(Orte::Suchbedingung, [&] {
        felder.clear();
        namen.clear();
        for (int i = 0; i < karten.FeldAnzahl(); ++i) {
            const FeldDefinition& f = karten.FeldInfo(i);
            felder.push_back({f.name, i, f.typ});
            namen << f.name;
        }
    });
    // A replacement always works on the one chosen field, so alleFelder counts only when
    // searching.
    if (a.alleFelder && !a.ersetzen)
        SuchbedingungAlleFelder(b, felder, a.vergleich, a.suchtext, a.heute);
    else
        Schritt(Orte::Suchbedingung,
                [&] { SuchbedingungBilden(b, a.feld, a.vergleich, a.suchtext, a.heute); });
    // Without a condition or without replacement there is nothing more to prepare.
    if (b.text.isEmpty() || !a.ersetzen) return true;

    // The pattern and shown value come from the condition just built.
    Ersetzung e{a.feld, a.vergleich, b.mustertext, b.gezeigterWert, {}};
    // A replacement that cannot be built, such as a text that is no date for a date field, makes
    // the run search nothing.
    if (!Schritt(Orte::Ersatzwert, [&] {
            e.ersatz =
                ErsatzwertBilden(a.feld, a.vergleich, a.suchtext, a.ersatztext, namen, a.heute);
        }))
        return false;
    ersetzung = e;
    return true;
}

void Suchlauf::Ausfuehren(const Suchauftrag& a, Suchanzeige& anzeige) {
    Baumkontext& k = m_baum;
    // No run without an open card file or with an empty tree.
    if (!m_kartei.offen() || k.baum.leer()) return;

    BereichAnwenden(k);
    const Befehlsrahmen rahmen;
    std::unique_ptr<Schnappschuss> s;
    Schritt(Orte::Suchlauf,
            [&] { s = m_kartei.db->SchnappschussOeffnen(QStringLiteral("Merkwerk")); });
    // The abort request is cleared before the first find, so an earlier click does not stop this
    // run.
    m_befehl.beschaeftigt = true;
    m_abbruch.Loeschen();
    m_laeuft = true;
    anzeige.LaufBeginnt();

    Suchbedingung b;
    std::optional<Ersetzung> ersetzung;
    const bool bereit = Bedingung(a, b, ersetzung);
    // Returning here skips Ende: the list stays where it was.
    if (b.text.isEmpty()) {
        anzeige.Verbergen();
        dlg().Meldung(QStringLiteral("Ungültige Suchbedingung!"));
        m_befehl.beschaeftigt = false;
        m_laeuft = false;
        return;
    }

    const int aktuell = AktuellerEintrag(k);
    // letzte starts at the current card, so Ende returns there when nothing is found.
    qint32 letzte = aktuell > 0 ? k.baum[aktuell].Laufnummer : 0;
    if (!s || !bereit) {
        // The error handler has told what failed; nothing is searched.
        Ende(letzte, anzeige);
        return;
    }

    bool vomRand = true;
    for (;;) {
        bool gefunden = false;
        qint32 laufnummer = 0;
        Schritt(Orte::Suchlauf, [&] {
            // The first find starts from the edge in the run's direction; later ones go on from
            // the previous find.
            if (vomRand)
                a.sinkend ? s->FindLast(b.text, b.werte) : s->FindFirst(b.text, b.werte);
            else
                a.sinkend ? s->FindPrevious(b.text, b.werte) : s->FindNext(b.text, b.werte);
            gefunden = !s->NoMatch();
            if (gefunden) laufnummer = s->Wert(QStringLiteral("Laufnummer")).toInt();
        });
        vomRand = false;
        if (BefehlAbgebrochen()) break;
        if (!gefunden) {
            anzeige.Verbergen();
            anzeige.HauptfensterAktivieren();
            // A replacement without confirmation ends without a message.
            if (!(a.ersetzen && a.ohneBestaetigung))
                dlg().Meldung(QStringLiteral("Keine (weiteren) Datensätze gefunden!"));
            break;
        }

        // Cards the card table no longer has, and cards outside the range,
        // are passed over.
        bool da = false;
        Schritt(Orte::Suchlauf, [&] {
            m_kartei.karten->Seek(laufnummer);
            da = !m_kartei.karten->NoMatch();
        });
        const int e = da ? EintragVon(k.baum, laufnummer) : 0;
        // The range bounds count as inside.
        if (e > 0 && e >= k.liste.bereichErster && e <= k.liste.bereichLetzter) {
            ListeFuellen(k, e, 0);
            letzte = laufnummer;
            // With all fields no field name is given, so only earlier marks are removed.
            anzeige.FundMarkieren(a.alleFelder ? QString() : a.feld.name, b.mustertext);
            bool weiter = true;
            if (!a.ersetzen) {
                anzeige.Verbergen();
                anzeige.HauptfensterAktivieren();
                weiter = dlg().Frage(QStringLiteral("Nach nächstem Text/Wert suchen?"));
                if (weiter) anzeige.WiederZeigen();
            } else if (!a.ohneBestaetigung) {
                anzeige.Verbergen();
                anzeige.HauptfensterAktivieren();
                const Knopf antwort = dlg().Nachricht(
                    QStringLiteral("In Feld '") + a.feld.name + QStringLiteral("' Wert '") +
                        b.gezeigterWert + QStringLiteral("' durch '") + ersetzung->ersatz.gezeigt +
                        QStringLiteral("' ersetzen?"),
                    Knoepfe::JaNeinAbbrechen, Symbol::Frage, 0);
                if (antwort == Knopf::Ja) Ersetzen(laufnummer, e, *ersetzung, anzeige);
                // No skips this card and goes on; Cancel ends the run.
                weiter = antwort != Knopf::Abbrechen;
                if (weiter) anzeige.WiederZeigen();
            } else if (!anzeige.Sichtbar()) {
                // A closed dialog stops a replacement without confirmation.
                weiter = false;
            } else {
                anzeige.HauptfensterZeichnen();
                QCoreApplication::processEvents();
                // The pause of one to two seconds lets each find be seen before it is replaced.
                SekundenWarten(1);
                // The program may have been ended while the events ran.
                if (!m_kartei.offen()) break;
                Ersetzen(laufnummer, e, *ersetzung, anzeige);
            }
            if (!weiter) break;
        }
        // Checked after every find, passed-over cards included, so a click on the message panel
        // can stop a long run.
        if (AbbruchPruefen(m_abbruch)) break;
    }
    Ende(letzte, anzeige);
}

void Suchlauf::Ersetzen(qint32 laufnummer, int eintrag, const Ersetzung& e, Suchanzeige& anzeige) {
    Tabelle& karten = *m_kartei.karten;
    // Events ran since the card was found; the card cursor may have moved.
    Schritt(Orte::FeldErsetzen, [&] {
        karten.Seek(laufnummer);
        if (!karten.NoMatch()) FeldErsetzen(karten, e);
    });
    // Show the card as it is stored now.
    anzeige.KarteNeuLaden();
    // The list is filled again at the entry, so it shows the stored value.
    ListeFuellen(m_baum, eintrag, 0);
}

void Suchlauf::Ende(qint32 letzte, Suchanzeige& anzeige) {
    Baumkontext& k = m_baum;
    bool da = false;
    Schritt(Orte::Suchlauf, [&] {
        // With the file closed, da stays false and the list is left alone.
        if (!m_kartei.offen()) return;
        m_kartei.karten->Seek(letzte);
        da = !m_kartei.karten->NoMatch();
    });
    const int e = da ? EintragVon(k.baum, letzte) : 0;
    if (e > 0) {
        anzeige.KarteNeuLaden();
        ListeFuellen(k, e, 0);
    }
    anzeige.Verbergen();
    anzeige.HauptfensterAktivieren();
    anzeige.HauptfensterZeichnen();
    // The busy flags are cleared last, after the list and windows have been updated.
    m_befehl.beschaeftigt = false;
    m_laeuft = false;
}
