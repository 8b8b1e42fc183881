#include "verlauf.h"

#include "ansicht.h"
#include "auswahl.h"

#include <algorithm>

class Verlauf::Schritt : public QUndoCommand {
  public:
    Schritt(Verlauf& v, std::shared_ptr<const Reportstand> vorher,
            std::shared_ptr<const Reportstand> nachher)
        : m_v(v), m_vorher(std::move(vorher)), m_nachher(std::move(nachher)) {}

    void undo() override { m_v.Herstellen(m_vorher); }
    void redo() override {
        // Pushing runs redo once; the report already is in that state.
        if (m_erstes) {
            m_erstes = false;
            return;
        }
        m_v.Herstellen(m_nachher);
    }

  private:
    Verlauf& m_v;
    // Neighbouring steps share their states: the one between them is held once.
    std::shared_ptr<const Reportstand> m_vorher;
    std::shared_ptr<const Reportstand> m_nachher;
    bool m_erstes = true;
};

Verlauf::Verlauf(Designer& d) : m_d(d) {
    m_stapel.setUndoLimit(0);
}

Verlauf::~Verlauf() {
    // The steps refer to this history; they go before its members do.
    m_stapel.clear();
}

std::shared_ptr<const Reportstand> Verlauf::Aufnehmen() const {
    auto s = std::make_shared<Reportstand>();
    s->report = m_d.report;
    s->aktuell = m_d.aktuell;
    s->weitere = m_d.weitere;
    return s;
}

void Verlauf::Festhalten() {
    if (m_d.report.objekte.empty()) return;
    if (!m_stand || m_reportStand != m_d.reportStand) {
        m_stapel.clear();
        m_reportStand = m_d.reportStand;
        m_stand = Aufnehmen();
    } else if (!(m_stand->report == m_d.report)) {
        auto nachher = Aufnehmen();
        m_stapel.push(new Schritt(*this, m_stand, nachher));
        m_stand = std::move(nachher);
        // Whatever way the report changed, there is something to save.
        m_d.gespeichert = false;
    } else if (m_stand->aktuell != m_d.aktuell || m_stand->weitere != m_d.weitere) {
        // A new choice of objects is no step, but a later step returns to it.
        auto stand = std::make_shared<Reportstand>(*m_stand);
        stand->aktuell = m_d.aktuell;
        stand->weitere = m_d.weitere;
        m_stand = std::move(stand);
    }
    if (m_d.gespeichert) m_stapel.setClean();
}

void Verlauf::Herstellen(const std::shared_ptr<const Reportstand>& stand) {
    // New cells reset the view to the sheet's corner: only a step of the
    // page settings lays them out again.
    const bool seite = m_d.report.seite != stand->report.seite;
    m_d.report = stand->report;
    const int letztes = m_d.LetztesObjekt();
    m_d.aktuell = std::clamp(stand->aktuell, 0, std::max(letztes, 0));
    m_d.weitere.clear();
    for (int i : stand->weitere) {
        if (i >= 0 && i <= letztes && i != m_d.aktuell) m_d.weitere.push_back(i);
    }
    m_d.bewegen = m_d.breiteAendern = m_d.hoeheAendern = false;
    m_d.zeiger = Zeiger::Normal;
    m_stand = stand;
    AuswahlmenueAufbauen(m_d);
    if (seite) ZellenZeichnen(m_d);
    ObjekteAnzeigen(m_d);
}

bool Verlauf::Rueckgaengig() {
    Ablegen(m_d);
    EtikettLoslassen(m_d);
    Festhalten();
    if (!m_stapel.canUndo()) return false;
    m_stapel.undo();
    m_d.gespeichert = m_stapel.isClean();
    if (wiederhergestellt) wiederhergestellt();
    return true;
}

bool Verlauf::Wiederherstellen() {
    Ablegen(m_d);
    EtikettLoslassen(m_d);
    Festhalten();
    if (!m_stapel.canRedo()) return false;
    m_stapel.redo();
    m_d.gespeichert = m_stapel.isClean();
    if (wiederhergestellt) wiederhergestellt();
    return true;
}
