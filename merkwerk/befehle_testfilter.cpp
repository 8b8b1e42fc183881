/*
 * Keeps the test filters and the weighting flag, builds their menu items and filter windows, and
 * supplies the running test with the cards it may draw. A filter change comes through
 * FilterSetzen, either from a window's gewaehlt signal or from the "Test aktiv" item. It stores
 * the filter, resets the check marks and reports in the status bar how many cards of the range
 * around the current card are left. A test calls TestVorbereiten once at its start to build
 * m_auswahl over its range, Ziehen for each card and Bewertet after each rating. GewichtetSetzen
 * may rebuild m_auswahl in the middle of a test.
 */
#include "befehle_testfilter.h"

#include "gemeinsam/dienste.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "hauptfenster.h"
#include "merkwerk/baum/baumliste.h"
#include "merkwerk/fehlerorte.h"
#include "plattform/dialoge.h"
#include "programm.h"
#include "testfilterfenster.h"

#include <QAction>

namespace {
const QString kKeineKarte =
    QStringLiteral("Keine Karte des Bereichs erfüllt die gewählten Filter!");
} // namespace

// The main window widget is the parent, so Qt deletes this object with it; the three filter
// windows get the same parent.
Testfilterbefehle::Testfilterbefehle(Hauptfenster& f) : QObject(&f.fenster()), m_f(f) {
    setObjectName(QStringLiteral("testfilterbefehle"));
    using K = Befehlsklasse;
    using A = Testfilterfenster::Art;

    // The three arrays run in parallel. HakenSetzen relies on index 0 being the date window, 1 the
    // level window and 2 the rate window.
    const char* namen[3] = {"mnuDatumsbereich", "mnuSchwierigkeitsgrad", "mnuTrefferquote"};
    const char* texte[3] = {"&Datumsbereich...", "&Schwierigkeitsgrad", "&Trefferquote"};
    const A arten[3] = {A::Datum, A::Stufe, A::Quote};
    for (int i = 0; i < 3; ++i) {
        m_fenster[i] = new Testfilterfenster(arten[i], &f.fenster());
        connect(m_fenster[i], &Testfilterfenster::gewaehlt, this, &Testfilterbefehle::FilterSetzen);
        m_fensterBefehl[i] =
            f.Anlegen(QString::fromLatin1(namen[i]), QString::fromUtf8(texte[i]), {}, [this, i] {
                // The window opens only if the gate lets a Normal command through; HakenSetzen
                // runs outside the gate, so it also runs when the click was refused.
                m_f.Ausfuehren(K::Normal, [this, i] { FensterZeigen(i); });
                HakenSetzen();
            });
        m_fensterBefehl[i]->setCheckable(true);
    }
    m_aktivBefehl = f.Anlegen(QStringLiteral("mnuNurTestAktiv"),
                              QStringLiteral("Nur Karten mit 'Test aktiv'"), {}, [this] {
                                  m_f.Ausfuehren(K::Normal, [this] {
                                      // Works on a copy and hands it to FilterSetzen, so this item
                                      // takes the same path as a window's OK: marks, count and
                                      // message.
                                      Testfilter neu = m_filter;
                                      neu.nurTestAktiv = !neu.nurTestAktiv;
                                      FilterSetzen(neu);
                                  });
                                  HakenSetzen();
                              });
    m_aktivBefehl->setCheckable(true);
    // Allowed during a test: it changes only how the next card is drawn.
    m_gewichtetBefehl =
        f.Anlegen(QStringLiteral("mnuSchwacheBevorzugen"),
                  QStringLiteral("Schwache Karten bevorzugen"), {}, [this] {
                      m_f.Ausfuehren(K::Test, [this] { GewichtetSetzen(!m_gewichtet); });
                      HakenSetzen();
                  });
    m_gewichtetBefehl->setCheckable(true);
    // The first marks come from a default Testfilter with m_gewichtet false.
    HakenSetzen();
}

void Testfilterbefehle::HakenSetzen() {
    // Qt toggles a checkable item on every click; the marks follow the
    // state, also when the gate refused the command.
    m_fensterBefehl[0]->setChecked(m_filter.datum.art != Datumsart::Aus);
    m_fensterBefehl[1]->setChecked(m_filter.stufeAktiv);
    m_fensterBefehl[2]->setChecked(m_filter.quoteAktiv);
    m_aktivBefehl->setChecked(m_filter.nurTestAktiv);
    m_gewichtetBefehl->setChecked(m_gewichtet);
}

void Testfilterbefehle::FensterZeigen(int i) {
    // Each window gets the whole current filter and today's date; its answer comes back through
    // gewaehlt to FilterSetzen.
    m_fenster[i]->Zeigen(m_filter, QDate::currentDate());
}

Testauswahl Testfilterbefehle::Bestimmen(const Testbereich& b, bool gewichtet) {
    Testauswahl a;
    a.bereich = b;
    Programm& p = m_f.programm();
    // Without an open card file the selection holds only the range and no candidates.
    if (!p.kartei.offen()) return a;
    Schritt(Orte::TestFilter, [&] {
        a = AuswahlBestimmen(*p.kartei.db, m_f.baum().baum, b, m_filter, gewichtet,
                             QDate::currentDate());
    });
    return a;
}

bool Testfilterbefehle::AuswahlMelden() {
    // With no filter on, the status bar is cleared and the answer is true, even when weighting is
    // on, since weighting removes no card.
    if (!FilterAktiv(m_filter)) {
        m_f.MeldungSetzen(QString());
        return true;
    }
    // The filters change only outside a test: counted over the range as it
    // stands around the current card.
    const Baumkontext& k = m_f.baum();
    const Testauswahl a =
        Bestimmen(Bereichsgrenzen(k.baum, k.liste.bereich, AktuellerEintrag(k)), false);
    m_f.MeldungSetzen(AuswahlText(a));
    return !a.kandidaten.empty();
}

void Testfilterbefehle::FilterSetzen(const Testfilter& f) {
    m_filter = f;
    HakenSetzen();
    // On an empty tree nothing is counted and no message appears, but the new filter is still
    // kept.
    if (m_f.baum().baum.leer()) return;
    if (!AuswahlMelden()) dienste().dialoge->Meldung(kKeineKarte);
}

void Testfilterbefehle::GewichtetSetzen(bool an) {
    m_gewichtet = an;
    HakenSetzen();
    // A test that runs draws by the new rule from its next card on.
    if (m_f.programm().test != Testmodus::Aus && aktiv())
        m_auswahl = Bestimmen(m_testbereich, m_gewichtet);
}

bool Testfilterbefehle::TestVorbereiten(const Testbereich& b) {
    m_testbereich = b;
    // Cleared first, so a test without filters never holds a selection left over from an earlier
    // test.
    m_auswahl = {};
    if (!aktiv()) return true;
    m_auswahl = Bestimmen(b, m_gewichtet);
    if (!m_auswahl.kandidaten.empty()) return true;
    // The status bar shows the empty count before the message, and false keeps the test from
    // starting.
    StatusZeigen();
    dienste().dialoge->Meldung(kKeineKarte);
    return false;
}

int Testfilterbefehle::Ziehen(Zufallsgenerator& z) {
    // e is a tree entry number and 0 means no candidate is left. The list is then filled around
    // entry e, and the count is written again because loading that card cleared the status bar.
    const int e = KandidatZiehen(z, m_auswahl, m_gewichtet);
    if (e == 0) {
        dienste().dialoge->Meldung(kKeineKarte);
        return 0;
    }
    ListeFuellen(m_f.baum(), e, 0);
    StatusZeigen();
    return e;
}

void Testfilterbefehle::Bewertet(int eintrag) {
    Programm& p = m_f.programm();
    // Without filters or weighting m_auswahl is empty, so there is nothing to update.
    if (!aktiv() || !p.kartei.offen()) return;
    Schritt(Orte::TestFilter, [&] {
        KandidatAktualisieren(*p.kartei.db, m_f.baum().baum, m_auswahl, eintrag, m_filter,
                              m_gewichtet, QDate::currentDate());
    });
}

void Testfilterbefehle::StatusZeigen() {
    // With weighting alone nothing is written, and the status bar keeps what loading the card left
    // there.
    if (FilterAktiv(m_filter)) m_f.MeldungSetzen(AuswahlText(m_auswahl));
}
