#pragma once

#include "merkwerk/lernplan/kartenplan.h"
#include "merkwerk/testmodus/testziehung.h"

#include <QObject>
#include <functional>

class Hauptfenster;
class Lernstandfenster;
struct Dateiwahl;

// "&Lernstand..." in "&Testen": the window with the charts of the range,
// given its data when it opens and after each rating, and saved as PNG
// through the program's file chooser.
class Lernstandbefehl : public QObject {
    Q_OBJECT
  public:
    // bereich gives the range the charts show.
    Lernstandbefehl(Hauptfenster& f, std::function<Testbereich()> bereich);

    // The forecast of the review schedule for a range; none while the
    // schedule is off.
    void VorschauQuelle(std::function<std::optional<Vorschau>(const Testbereich&)> q) {
        m_vorschau = std::move(q);
    }

    // Made when it first opens.
    Lernstandfenster* fenster() const { return m_fenster; }

    // Reads the range afresh while the window is open.
    void Aktualisieren();

  private:
    void Oeffnen();
    void SpeichernWaehlen();
    void Speichern(const Dateiwahl& w);

    Hauptfenster& m_f;
    std::function<Testbereich()> m_bereich;
    std::function<std::optional<Vorschau>(const Testbereich&)> m_vorschau;
    Lernstandfenster* m_fenster = nullptr;
};
