/*
 * Builds the test menu and runs a test: the range items, the random item, starting in term or
 * definition mode, switching off, the next card, and showing the answer with a rating. Check
 * marks, the range fixed at start (m_bereich) and Programm::test are kept apart. Programm::test is
 * what the gate and the card display see. A test hides one rich-text field. Showing the answer
 * reveals that field while the test stays on, and each rating stores its results, then hides the
 * same side again. When a card is drawn, the schedule is asked first, then the filters, then the
 * plain random draw.
 */
#include "befehle_test.h"

#include "befehle_lernplan.h"
#include "befehle_lernstand.h"
#include "befehle_testfilter.h"
#include "frmmessages.h"
#include "gemeinsam/dienste.h"
#include "hauptfenster.h"
#include "karteneditor.h"
#include "merkwerk/baum/baumliste.h"
#include "merkwerk/fehlerorte.h"
#include "merkwerk/testmodus/teststatistik.h"
#include "plattform/dialoge.h"
#include "plattform/richtextfeld.h"
#include "testpanel.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLineEdit>

namespace {

// Any button other than Nein, Schwer and Leicht gives Ja. Abbrechen is handled in Bewerten before
// this is called.
Note KnopfNote(int knopf) {
    switch (knopf) {
    case Testpanel::Nein:
        return Note::Nein;
    case Testpanel::Schwer:
        return Note::Schwer;
    case Testpanel::Leicht:
        return Note::Leicht;
    }
    return Note::Ja;
}

// Begriff hides rich-text field 0; Definition, and any other value, uses field 1.
int Seitenfeld(Testmodus seite) {
    return seite == Testmodus::Begriff ? 0 : 1;
}

// Sets a value for the life of the scope and puts the old one back, also
// when the scope is left by an exception.
struct Vorlaeufig {
    Testmodus& ziel;
    Testmodus alt;
    // Stores the old value before setting the new one.
    Vorlaeufig(Testmodus& z, Testmodus neu) : ziel(z), alt(z) { ziel = neu; }
    ~Vorlaeufig() { ziel = alt; }
};
} // namespace

Testbefehle* TestbefehleAnlegen(Hauptfenster& f) {
    return new Testbefehle(f);
}

Testbefehle::Testbefehle(Hauptfenster& f) : QObject(&f.fenster()), m_f(f) {
    setObjectName(QStringLiteral("testbefehle"));
    using K = Befehlsklasse;

    const char* bereichNamen[3] = {"mnuBereichAlle", "mnuBereichAst", "mnuBereichAktuell"};
    const char* bereichTexte[3] = {"&Alle Karten", "&Gesamter Ast", "&Aktueller Ast"};
    for (int i = 0; i < 3; ++i) {
        m_bereichBefehl[i] = m_f.Anlegen(QString::fromLatin1(bereichNamen[i]),
                                         QString::fromLatin1(bereichTexte[i]), {}, [this, i] {
                                             m_f.Ausfuehren(K::Normal, [this, i] {
                                                 m_bereichHaken = i;
                                                 // Item i sets Bereich(i + 1): Alle Karten is 1,
                                                 // Gesamter Ast 2, Aktueller Ast 3.
                                                 m_f.baum().liste.bereich = Bereich(i + 1);
                                             });
                                             // Called outside the gate, so the marks match the
                                             // state even when the command was refused.
                                             HakenSetzen();
                                         });
        m_bereichBefehl[i]->setCheckable(true);
    }
    // The draw is always random; the item only keeps its check mark.
    m_zufallBefehl =
        m_f.Anlegen(QStringLiteral("mnuZufall"), QStringLiteral("&Zufallsgenerator"), {}, [this] {
            m_f.Ausfuehren(K::Normal, [] {});
            HakenSetzen();
        });
    m_zufallBefehl->setCheckable(true);

    m_begriffBefehl = m_f.Anlegen(
        QStringLiteral("mnuTestBegriff"), QStringLiteral("Testmodus &Begriff"), {}, [this] {
            m_f.Ausfuehren(K::Test, [this] { Starten(Testmodus::Begriff); });
            HakenSetzen();
        });
    m_definitionBefehl = m_f.Anlegen(
        QStringLiteral("mnuTestDefinition"), QStringLiteral("Testmodus &Definition"), {}, [this] {
            m_f.Ausfuehren(K::Test, [this] { Starten(Testmodus::Definition); });
            HakenSetzen();
        });
    m_begriffBefehl->setCheckable(true);
    m_definitionBefehl->setCheckable(true);
    m_f.Anlegen(QStringLiteral("mnuTestAus"), QStringLiteral("Testmodus &ausschalten"), {},
                [this] { m_f.Ausfuehren(K::Test, [this] { Ausschalten(); }); });
    m_f.Anlegen(QStringLiteral("mnuTestNaechste"), QStringLiteral("&Nächsten Karte auswählen"),
                Qt::CTRL | Qt::Key_F8,
                [this] { m_f.Ausfuehren(K::Test, [this] { NaechsteKarte(); }); });
    m_f.Anlegen(QStringLiteral("mnuTestLoesung"), QStringLiteral("&Lösung anzeigen mit Bewertung"),
                Qt::CTRL | Qt::Key_F9,
                [this] { m_f.Ausfuehren(K::Test, [this] { LoesungZeigen(); }); });

    m_filter = new Testfilterbefehle(f);
    m_lernplan = new Lernplanbefehle(f);
    // The charts show the range of the running test, else the range choice
    // around the current card.
    m_lernstand = new Lernstandbefehl(f, [this] {
        const Baumkontext& k = m_f.baum();
        // During a test the range fixed at start is used.
        if (m_f.programm().test != Testmodus::Aus) return m_bereich;
        return Bereichsgrenzen(k.baum, k.liste.bereich, AktuellerEintrag(k));
    });

    m_lernstand->VorschauQuelle(
        [this](const Testbereich& b) { return m_lernplan->VorschauLesen(b); });

    auto* panel = new Testpanel;
    // The panel's rating buttons lead to Bewerten. Each time the panel opens, it shows four grades
    // only while the schedule is on and its settings ask for four.
    connect(panel, &Testpanel::bewertet, this, &Testbefehle::Bewerten);
    m_f.meldungen().PanelEinsetzen(frmMessages::PanelTest, panel, [this, panel] {
        panel->VierNotenSetzen(m_lernplan->an() && m_lernplan->einstellungen().vierNoten);
        panel->Vorbereiten();
    });
    HakenSetzen();
}

void Testbefehle::HakenSetzen() {
    // Qt toggles a checkable item on every click; the marks follow the
    // state, also when the gate refused the command.
    for (int i = 0; i < 3; ++i)
        m_bereichBefehl[i]->setChecked(i == m_bereichHaken);
    m_zufallBefehl->setChecked(true);
    m_begriffBefehl->setChecked(m_testHaken == Testmodus::Begriff);
    m_definitionBefehl->setChecked(m_testHaken == Testmodus::Definition);
}

void Testbefehle::SeiteNeuZeichnen() {
    Baumkontext& k = m_f.baum();
    // Fills the list again from its first entry, keeping the selection; nothing happens on an
    // empty tree.
    if (!k.baum.leer()) ListeFuellen(k, ErsterEintrag(k), k.liste.auswahl);
}

void Testbefehle::Starten(Testmodus seite) {
    Baumkontext& k = m_f.baum();
    BereichAnwenden(k);
    if (m_f.programm().test != Testmodus::Aus) {
        dienste().dialoge->Meldung(QStringLiteral("Testmodus bereits aktiviert!"));
        return;
    }
    // The range is fixed once here; NaechsteKarte and Bewerten keep using it.
    m_bereich = BereichFestlegen(k);
    // When the filter refuses, nothing is hidden and the test stays off.
    if (!m_filter->TestVorbereiten(m_bereich)) return;
    Verbergen(seite);
    m_filter->StatusZeigen();
}

void Testbefehle::Verbergen(Testmodus seite) {
    m_testHaken = seite;
    HakenSetzen();
    m_f.Textfeld(0).setFocus();
    m_f.programm().test = seite;
    Richtextfeld& feld = m_f.Richtext(Seitenfeld(seite));
    // The hidden side is emptied and disabled; Beenden and Aufdecken enable it again.
    feld.setText(QString());
    feld.setEnabled(false);
    if (seite == Testmodus::Definition) {
        // A picture stands in place of the definition; it would give it away.
        m_f.Bild().hide();
        m_f.Richtext(1).show();
    }
    SeiteNeuZeichnen();
}

void Testbefehle::Ausschalten() {
    if (m_f.programm().test == Testmodus::Aus) {
        dienste().dialoge->Meldung(QStringLiteral("Testmodus bereits ausgeschaltet!"));
        return;
    }
    Beenden();
}

void Testbefehle::Beenden() {
    Programm& p = m_f.programm();
    m_testHaken = Testmodus::Aus;
    HakenSetzen();
    // Reads p.test before resetting it to Aus, to know which side to enable again.
    m_f.Richtext(Seitenfeld(p.test)).setEnabled(true);
    p.test = Testmodus::Aus;
    m_f.editor().NeuLadenErzwingen();
    SeiteNeuZeichnen();
}

void Testbefehle::NaechsteKarte() {
    if (m_f.programm().test == Testmodus::Aus) {
        dienste().dialoge->Meldung(QStringLiteral("Bitte zuerst Testmodus einschalten"));
        return;
    }
    // Any result of 0 or more ends here, including 0 when nothing is due. Only -1 falls through to
    // the filters or the plain random draw.
    if (m_lernplan->an() && m_lernplan->Ziehen(m_bereich, m_filter->filter()) >= 0) return;
    if (m_filter->aktiv())
        m_filter->Ziehen(m_zufall);
    else
        NaechsteKarteZiehen(m_f.baum(), m_zufall, m_bereich, Orte::TestZiehen);
}

void Testbefehle::LoesungZeigen() {
    // Does nothing outside a test, with no message.
    if (m_f.programm().test == Testmodus::Aus) return;
    Aufdecken();
    m_f.meldungen().PanelZeigen(frmMessages::PanelTest);
    // The answer is a key away: the panel takes the keyboard.
    m_f.meldungen().activateWindow();
}

void Testbefehle::Aufdecken() {
    Programm& p = m_f.programm();
    // Clears the check mark while the test itself goes on.
    m_testHaken = Testmodus::Aus;
    HakenSetzen();
    m_f.Richtext(Seitenfeld(p.test)).setEnabled(true);
    // The card and the page show as outside the test, while the test itself
    // stays on: the gate still keeps other commands out.
    Vorlaeufig aus(p.test, Testmodus::Aus);
    // Reloads while test reads Aus; the old mode is back when aus leaves scope.
    m_f.editor().NeuLadenErzwingen();
    SeiteNeuZeichnen();
}

void Testbefehle::Bewerten(int knopf) {
    Programm& p = m_f.programm();
    // A rating that arrives while a command is busy is dropped.
    if (p.befehl.beschaeftigt) return;
    m_f.meldungen().hide();
    m_f.fenster().show();
    m_f.fenster().activateWindow();
    // The main window returns even when no test is running.
    if (p.test == Testmodus::Aus) return;

    // The busy flag is raised for the whole rating, up to BefehlBeenden.
    p.befehl.beschaeftigt = true;
    if (knopf == Testpanel::Abbrechen) {
        Beenden();
    } else {
        Baumkontext& k = m_f.baum();
        const Testmodus seite = p.test;
        const int e = AktuellerEintrag(k);
        // Stored only when an entry is current (1 or more) and a card file is open.
        if (e >= 1 && p.kartei.offen()) {
            // "Schwer" and "Leicht" are right answers to the statistics.
            BewertungSpeichern(*p.kartei.karten, k.baum[e].Laufnummer, knopf != Testpanel::Nein,
                               QDate::currentDate(), Orte::TestBewerten);
            m_filter->Bewertet(e);
            // Only the schedule's own grades use KnopfNote; the statistics keep right or wrong.
            if (m_lernplan->an()) m_lernplan->Bewertet(e, KnopfNote(knopf));
        }
        m_f.editor().NeuLadenErzwingen();
        m_f.editor().KarteAnzeigen();
        // The same test afresh, over the range it started with: applied
        // again from the rated card, "Aktueller Ast" would shrink to it.
        BereichAnwenden(k);
        Verbergen(seite);
        m_filter->StatusZeigen();
        // Refreshes the charts; nothing happens while their window is closed.
        m_lernstand->Aktualisieren();
    }
    m_f.BefehlBeenden();
}
