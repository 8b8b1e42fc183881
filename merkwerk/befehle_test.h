#pragma once

#include "merkwerk/testmodus/testziehung.h"
#include "programm.h"

#include <QObject>
#include <array>

class QAction;
class Hauptfenster;
class Lernplanbefehle;
class Lernstandbefehl;
class Testfilterbefehle;

// The menu "&Testen" of the main window and its rating panel: the test hides
// the term or the definition, draws cards of the chosen range, shows the
// solution and writes the user's rating into the card's statistics.
class Testbefehle : public QObject {
    Q_OBJECT
  public:
    explicit Testbefehle(Hauptfenster& f);

    // Seeded once at start; tests seed it again.
    Zufallsgenerator& zufall() { return m_zufall; }
    // The range of the running test, fixed when it starts.
    const Testbereich& bereich() const { return m_bereich; }

    // A button of the rating panel: Testpanel::Abbrechen, Ja or Nein.
    void Bewerten(int knopf);

    Testfilterbefehle& filter() { return *m_filter; }
    Lernstandbefehl& lernstand() { return *m_lernstand; }
    Lernplanbefehle& lernplan() { return *m_lernplan; }

  private:
    void Starten(Testmodus seite);
    void Ausschalten();
    void NaechsteKarte();
    void LoesungZeigen();

    void Verbergen(Testmodus seite);
    void Aufdecken();
    void Beenden();
    void HakenSetzen();
    void SeiteNeuZeichnen();

    Hauptfenster& m_f;
    Testfilterbefehle* m_filter = nullptr;
    Lernstandbefehl* m_lernstand = nullptr;
    Lernplanbefehle* m_lernplan = nullptr;
    Zufallsgenerator m_zufall;
    Testbereich m_bereich;
    std::array<QAction*, 3> m_bereichBefehl{}; // "&Alle Karten", "&Gesamter Ast", "&Aktueller Ast"
    QAction* m_zufallBefehl = nullptr;
    QAction* m_begriffBefehl = nullptr;
    QAction* m_definitionBefehl = nullptr;
    int m_bereichHaken = 0;                 // which range item carries the check mark
    Testmodus m_testHaken = Testmodus::Aus; // which test item carries it
};

// Creates the commands of the menu "&Testen" and the rating panel.
Testbefehle* TestbefehleAnlegen(Hauptfenster& f);
