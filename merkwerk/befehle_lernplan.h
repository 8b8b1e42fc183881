#pragma once

#include "merkwerk/lernplan/lernplaneinstellungen.h"
#include "merkwerk/lernplan/lernplanspeicher.h"
#include "merkwerk/testmodus/testfilter.h"
#include "merkwerk/testmodus/testziehung.h"

#include <QDateTime>
#include <QObject>

#include <functional>

class QAction;
class Hauptfenster;
class Lernplanfenster;

// The review schedule in test mode: the check item "&Lernplan (fällige
// Karten)" of "&Bereich wählen" and its settings window. With it on, the
// next card of a test is the most overdue one of the range, and each
// rating also moves the card's schedule; with it off the test draws and
// rates as it always did. The settings are kept in the program folder.
class Lernplanbefehle : public QObject {
    Q_OBJECT
  public:
    explicit Lernplanbefehle(Hauptfenster& f);

    bool an() const { return m_einstellungen.an; }
    const Lernplaneinstellungen& einstellungen() const { return m_einstellungen; }
    const Lernplanoptionen& optionen() const { return m_optionen; }
    Lernplanfenster* fenster() const { return m_fenster; }

    // The program's time; tests set a clock of their own.
    void UhrSetzen(std::function<QDateTime()> jetzt) { m_jetzt = std::move(jetzt); }
    QDateTime jetzt() const { return m_jetzt(); }

    // Shows the first card due today among the cards of the range that the
    // filters leave, in due order. Gives its entry; 0, told to the user,
    // when none is due; -1 when the card file's schedule cannot be read,
    // so that the test draws as without it.
    int Ziehen(const Testbereich& b, const Testfilter& filter);
    // The card of entry e was rated: its schedule follows.
    void Bewertet(int eintrag, Note n);
    // The forecast over the cards of a range; none while the schedule is off.
    std::optional<Vorschau> VorschauLesen(const Testbereich& b);

  private:
    void Setzen(const Lernplaneinstellungen& e);
    QString Einstellungspfad() const;
    std::vector<Plankarte> KartenLesen(const Testbereich& b, const Testfilter& filter);
    // Damage is told once a session and stops nothing; tables that cannot
    // be read or written leave the card file's tests to the usual draw.
    void SchadenMelden(const Planlesung& l);
    bool Unbrauchbar() const;

    Hauptfenster& m_f;
    QAction* m_befehl = nullptr;
    Lernplanfenster* m_fenster = nullptr;
    Lernplaneinstellungen m_einstellungen;
    Lernplanoptionen m_optionen;
    Lernplansitzung m_sitzung;
    QString m_unbrauchbar; // the card file whose schedule tables failed
    std::function<QDateTime()> m_jetzt = [] { return QDateTime::currentDateTime(); };
};
