#pragma once

#include "merkwerk/testmodus/testauswahl.h"

#include <QObject>
#include <array>

class QAction;
class Hauptfenster;
class Testfilterfenster;

// The filters of "&Bereich wählen" ("&Datumsbereich...",
// "&Schwierigkeitsgrad", "&Trefferquote", "Nur Karten mit 'Test aktiv'")
// and "Schwache Karten bevorzugen": which cards of the range a test draws,
// and how. With all of them off the test draws as it always did.
class Testfilterbefehle : public QObject {
    Q_OBJECT
  public:
    explicit Testfilterbefehle(Hauptfenster& f);

    const Testfilter& filter() const { return m_filter; }
    bool gewichtet() const { return m_gewichtet; }
    // Filters or weights are on: the test draws through Ziehen.
    bool aktiv() const { return FilterAktiv(m_filter) || m_gewichtet; }
    const Testauswahl& auswahl() const { return m_auswahl; }

    // A test starts over this range. False, told to the user, when the
    // filters leave no card of it.
    bool TestVorbereiten(const Testbereich& b);
    // Draws among the cards the filters leave and shows the card drawn; 0,
    // told to the user, when none is left.
    int Ziehen(Zufallsgenerator& z);
    // The card of entry e was rated: it may join or leave the cards drawn
    // from, and its weight changes.
    void Bewertet(int eintrag);

    // During a test with filters: how many cards of the range they leave,
    // in the status bar (loading a card clears it).
    void StatusZeigen();

    // A window's "OK" or "Filter aus", and the check items.
    void FilterSetzen(const Testfilter& f);
    void GewichtetSetzen(bool an);

    Testfilterfenster* fenster(int i) const { return m_fenster[i]; }

  private:
    void HakenSetzen();
    void FensterZeigen(int i);
    // The status text of the filters over the range; false when they
    // leave no card.
    bool AuswahlMelden();
    Testauswahl Bestimmen(const Testbereich& b, bool gewichtet);

    Hauptfenster& m_f;
    Testfilter m_filter;
    bool m_gewichtet = false;
    Testbereich m_testbereich; // of the running test
    Testauswahl m_auswahl;     // the cards the running test draws from
    std::array<Testfilterfenster*, 3> m_fenster{};
    std::array<QAction*, 3> m_fensterBefehl{}; // date, level, rate
    QAction* m_aktivBefehl = nullptr;
    QAction* m_gewichtetBefehl = nullptr;
};
