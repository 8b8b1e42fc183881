#include "befehle_schrift.h"

#include "format/farbliste.h"
#include "frmmessages.h"
#include "gemeinsam/farbnamen.h"
#include "gemeinsam/fehlerbehandlung.h"
#include "gemeinsam/schriftpanel.h"
#include "hauptfenster.h"
#include "merkwerk/fehlerorte.h"
#include "plattform/richtextfeld.h"
#include "programm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

Schriftwahl SchriftwahlLesen(const Richtextfeld& feld) {
    Schriftwahl w;
    w.name = feld.schriftName();
    const double groesse = feld.schriftGroesse();
    w.groesse = groesse > 0 ? int(groesse + 0.5) : 10;
    w.fett = feld.selBold().value_or(false);
    w.kursiv = feld.selItalic().value_or(false);
    w.unterstrichen = feld.selUnderline().value_or(false);
    // A mixed offset ticks neither box.
    w.versatz = feld.selCharOffset().value_or(0);
    const std::optional<int> farbe = feld.selColor();
    w.farbe = farbe ? FarbindexVonWert(*farbe) : -1;
    return w;
}

void SchriftwahlAnwenden(Richtextfeld& feld, const Schriftwahl& w) {
    feld.setSchriftName(w.name);
    feld.setSchriftGroesse(w.groesse);
    feld.setSelBold(w.fett);
    feld.setSelItalic(w.kursiv);
    feld.setSelUnderline(w.unterstrichen);
    feld.setSelCharOffset(w.versatz);
    if (w.farbe >= 0) feld.setSelColor(Farbwert(w.farbe));
}

Schriftbefehl::Schriftbefehl(Hauptfenster& f, std::function<Richtextfeld*()> feld)
    : QObject(&f.fenster()), m_f(f), m_feld(std::move(feld)) {
    m_panel =
        new Schriftpanel(Farbnamen(), QStringLiteral("Merkwerk: Schriftarten und -attribute"));
    frmMessages& meldungen = m_f.meldungen();
    meldungen.PanelEinsetzen(frmMessages::PanelSchrift, m_panel, [this] {
        Schritt(Orte::SchriftPanelOeffnen, [this] {
            const Richtextfeld* feld = m_feld();
            m_panel->SchriftPanelOeffnen(feld ? SchriftwahlLesen(*feld) : Schriftwahl{});
        });
    });
    meldungen.installEventFilter(this);
    m_panel->ok = [this](const Schriftwahl& w) {
        Schritt(Orte::SchriftpanelKnopf, [&] {
            if (Richtextfeld* feld = m_feld()) SchriftwahlAnwenden(*feld, w);
        });
        Schliessen();
    };
    m_panel->abbrechen = [this] { Schliessen(); };
}

void Schriftbefehl::Oeffnen() {
    // The field must not be stored while the panel is open: its changes come
    // with the panel's.
    bool& geaendert = m_f.programm().kartei.karteGeaendert;
    m_geaendertVorher = geaendert;
    geaendert = false;
    m_offen = true;
    m_f.meldungen().PanelZeigen(frmMessages::PanelSchrift);
    m_f.meldungen().activateWindow();
}

// Both buttons mark the card changed, so that a change that was pending
// when the panel opened is stored later.
void Schriftbefehl::Schliessen() {
    m_offen = false;
    m_f.programm().kartei.karteGeaendert = true;
    m_f.fenster().show();
    m_f.fenster().activateWindow();
    m_f.meldungen().hide();
    QCoreApplication::processEvents();
}

// The message window hid on its own (another window took the activation):
// nothing is applied, and a change pending from before counts again.
bool Schriftbefehl::eventFilter(QObject* o, QEvent* e) {
    if (m_offen && e->type() == QEvent::Hide && o == &m_f.meldungen()) {
        m_offen = false;
        if (m_geaendertVorher) m_f.programm().kartei.karteGeaendert = true;
    }
    return QObject::eventFilter(o, e);
}
