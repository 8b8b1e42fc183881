/*
 * Runs the review schedule: a check item turns it on and off, a settings window edits it, and the
 * test calls in to draw, rate and forecast. Settings are read once the program has started and are
 * written whenever they change. m_optionen.behalten mirrors the percentage setting as a fraction.
 * Reading cards walks the range through the filter, then loads the schedules for the span of
 * Laufnummern found and attaches each to its card. Damaged schedule tables mark the open card
 * file's path, after which drawing and rating step aside for the test's own behaviour.
 */
#include "befehle_lernplan.h"

#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "hauptfenster.h"
#include "lernplanfenster.h"
#include "merkwerk/baum/baumliste.h"
#include "merkwerk/fehlerorte.h"
#include "merkwerk/testmodus/testauswahl.h"
#include "plattform/datenbank.h"
#include "plattform/dialoge.h"
#include "programm.h"

#include <QAction>
#include <QWidget>

#include <algorithm>

Lernplanbefehle::Lernplanbefehle(Hauptfenster& f) : QObject(&f.fenster()), m_f(f) {
    setObjectName(QStringLiteral("lernplanbefehle"));
    m_befehl = m_f.Anlegen(QStringLiteral("mnuLernplan"),
                           QStringLiteral("&Lernplan (fällige Karten)"), {}, [this] {
                               m_f.Ausfuehren(Befehlsklasse::Normal, [this] {
                                   Lernplaneinstellungen e = m_einstellungen;
                                   e.an = !e.an;
                                   Setzen(e);
                               });
                               // Qt has already toggled the check mark on the click; this sets it
                               // back to the real state, also when the gate refused the command.
                               m_befehl->setChecked(an());
                           });
    m_befehl->setCheckable(true);
    m_befehl->setChecked(false);
    m_f.Anlegen(QStringLiteral("mnuLernplanEinstellungen"),
                QStringLiteral("Lernplan-&Einstellungen..."), {}, [this] {
                    m_f.Ausfuehren(Befehlsklasse::Normal, [this] {
                        // The window is made on first use. Its accepted signal merges the window's
                        // values into the current settings and passes them to Setzen.
                        if (!m_fenster) {
                            m_fenster = new Lernplanfenster(&m_f.fenster());
                            connect(m_fenster, &QDialog::accepted, this,
                                    [this] { Setzen(m_fenster->Werte(m_einstellungen)); });
                        }
                        m_fenster->Zeigen(m_einstellungen);
                    });
                });
    // The program folder is known once the start has opened the card file.
    m_f.BeimStartAnmelden([this] {
        m_einstellungen = EinstellungenLesen(Einstellungspfad());
        // The setting is a percentage; 80 becomes 0.8.
        m_optionen.behalten = m_einstellungen.behalten / 100.0;
        m_befehl->setChecked(an());
    });
}

QString Lernplanbefehle::Einstellungspfad() const {
    return m_f.programm().kartei.programmordner + LernplanEinstellungsdatei;
}

void Lernplanbefehle::Setzen(const Lernplaneinstellungen& e) {
    // Unchanged settings are neither stored nor written, so accepting the window without edits
    // touches no file.
    if (e == m_einstellungen) return;
    m_einstellungen = e;
    m_optionen.behalten = e.behalten / 100.0;
    const QString pfad = Einstellungspfad();
    // A failed write is only reported; the new settings still hold in memory for this session.
    if (!EinstellungenSchreiben(pfad, e))
        dienste().dialoge->Meldung(QStringLiteral("Datei: '") + pfad +
                                   QStringLiteral("' kann nicht geschrieben werden!"));
}

std::vector<Plankarte> Lernplanbefehle::KartenLesen(const Testbereich& b,
                                                    const Testfilter& filter) {
    std::vector<Plankarte> karten;
    Programm& p = m_f.programm();
    // Without an open card file the list is empty, and no schedule is read.
    if (!p.kartei.offen()) return karten;
    const Baumkontext& k = m_f.baum();
    const QDate heute = jetzt().date();
    Planlesung l;
    Schritt(Orte::TestZiehen, [&] {
        karten.clear();
        BereichDurchlaufen(*p.kartei.db, k.baum, b, {}, FilterBedingung(filter, heute),
                           [&](int e, const QVariantList&) {
                               karten.push_back({e, {}});
                           });
        if (karten.empty()) return;
        // von starts at LaufnummerMaximum and bis at 0, so the first card sets both. For
        // Laufnummern 7, 3 and 12 this gives von 3 and bis 12, and the schedules of that span are
        // read in one pass.
        qint32 von = LaufnummerMaximum, bis = 0;
        for (const Plankarte& c : karten) {
            von = std::min<qint32>(von, k.baum[c.eintrag].Laufnummer);
            bis = std::max<qint32>(bis, k.baum[c.eintrag].Laufnummer);
        }
        l = PlaeneLesen(*p.kartei.db, von, bis, heute, m_optionen);
    });
    // Cards with no stored schedule keep their empty plan.
    for (Plankarte& c : karten)
        if (auto it = l.plaene.find(k.baum[c.eintrag].Laufnummer); it != l.plaene.end())
            c.plan = it->second;
    SchadenMelden(l);
    return karten;
}

int Lernplanbefehle::Ziehen(const Testbereich& b, const Testfilter& filter) {
    const QDate heute = jetzt().date();
    const std::vector<Plankarte> karten = KartenLesen(b, filter);
    // KartenLesen runs first, so damage it finds already makes this call give -1.
    if (Unbrauchbar()) return -1;
    const Faelligkeit f = FaelligeKarten(karten, heute, m_optionen);
    if (f.eintraege.empty()) {
        QString text = QStringLiteral("Heute ist im gewählten Bereich keine Karte mehr fällig.");
        if (f.naechste)
            text += QStringLiteral(" Nächste fällige Karte: %1.")
                        .arg(f.naechste->toString(QStringLiteral("dd.MM.yy")));
        dienste().dialoge->Meldung(text);
        return 0;
    }
    // The front entry is the first in due order; the list is filled to show it.
    const int n = f.eintraege.front();
    ListeFuellen(m_f.baum(), n, 0);
    return n;
}

std::optional<Vorschau> Lernplanbefehle::VorschauLesen(const Testbereich& b) {
    if (!an() || !m_f.programm().kartei.offen()) return std::nullopt;
    return VorschauBerechnen(KartenLesen(b, Testfilter{}), jetzt().date(), m_optionen);
}

void Lernplanbefehle::Bewertet(int eintrag, Note n) {
    Programm& p = m_f.programm();
    const Baumkontext& k = m_f.baum();
    // Entries count from 1 to anzahl; anything outside that, a closed card file, or an unusable
    // schedule leaves the rating unrecorded.
    if (!p.kartei.offen() || eintrag < 1 || eintrag > k.baum.anzahl || Unbrauchbar()) return;
    const qint32 schluessel = k.baum[eintrag].Laufnummer;
    Planlesung befund;
    Schritt(Orte::TestBewerten, [&] {
        try {
            BewertungEintragen(*p.kartei.db, schluessel, n, jetzt(), m_optionen, &befund);
        } catch (const Fehler& f) {
            // Environment errors go on up; any other Fehler counts as damaged schedule tables.
            if (Umgebungsfehler(f)) throw;
            befund.beschaedigt = true;
        }
    });
    SchadenMelden(befund);
}

void Lernplanbefehle::SchadenMelden(const Planlesung& l) {
    if (l.beschaedigt && m_f.programm().kartei.offen())
        m_unbrauchbar = m_f.programm().kartei.db->Pfad();
    // The session decides whether this damage is shown to the user.
    if (::SchadenMelden(m_sitzung, l)) dienste().dialoge->Meldung(LernplanSchadenText());
}

bool Lernplanbefehle::Unbrauchbar() const {
    const Programm& p = m_f.programm();
    return p.kartei.offen() && !m_unbrauchbar.isEmpty() && p.kartei.db->Pfad() == m_unbrauchbar;
}
