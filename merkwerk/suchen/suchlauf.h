#pragma once

// The search run: finds the cards that meet the search condition one after
// the other in the chosen direction, passes over those outside the card
// range, shows each find and asks whether to go on or to replace the value.
// It shows and asks through Suchanzeige and the dialog service, so it runs
// without a window.

#include "merkwerk/suchen/ersetzen.h"

#include <QDate>
#include <QString>
#include <optional>

struct Abbruchwunsch;
struct Baumkontext;
struct Befehlszustand;
struct KarteiZustand;

// The settings of one run, as the search dialog holds them.
struct Suchauftrag {
    Suchfeld feld; // the field searched unless alleFelder
    Vergleich vergleich = Vergleich::TeilDesFeldes;
    bool sinkend = false;
    bool ersetzen = false;
    bool alleFelder = false;
    bool ohneBestaetigung = false;
    QString suchtext;
    QString ersatztext;
    QDate heute = QDate::currentDate();
};

// What the run needs of the window it runs in: the search dialog.
class Suchanzeige {
  public:
    virtual ~Suchanzeige() = default;

    // The run starts: the dialog says it works and hides its start button.
    virtual void LaufBeginnt() = 0;
    virtual void Verbergen() = 0;
    // Shows the dialog again when the user wants to go on.
    virtual void WiederZeigen() = 0;
    // The dialog still shows; a replacement without asking stops when the
    // user closed it.
    virtual bool Sichtbar() const = 0;
    // The main window takes the activation (before a question, at the end).
    virtual void HauptfensterAktivieren() = 0;
    virtual void HauptfensterZeichnen() = 0;
    // The find is shown: marks the search text in the field of that name;
    // with an empty name only the marks of earlier finds go.
    virtual void FundMarkieren(const QString& feldname, const QString& mustertext) = 0;
    // The shown card changed in the card file and is read again when the
    // list shows it next.
    virtual void KarteNeuLaden() = 0;
};

class Suchlauf {
  public:
    Suchlauf(KarteiZustand& kartei, Baumkontext& baum, Befehlszustand& befehl,
             Abbruchwunsch& abbruch);

    // One run; holds the busy flag of the command gate while it goes on.
    void Ausfuehren(const Suchauftrag& auftrag, Suchanzeige& anzeige);

    bool laeuft() const { return m_laeuft; }

  private:
    bool Bedingung(const Suchauftrag& a, Suchbedingung& b, std::optional<Ersetzung>& ersetzung);
    void Ersetzen(qint32 laufnummer, int eintrag, const Ersetzung& e, Suchanzeige& anzeige);
    void Ende(qint32 letzte, Suchanzeige& anzeige);

    KarteiZustand& m_kartei;
    Baumkontext& m_baum;
    Befehlszustand& m_befehl;
    Abbruchwunsch& m_abbruch;
    bool m_laeuft = false;
};
