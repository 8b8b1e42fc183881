#pragma once

// Panel 6 of the message window: which cards an export covers. Its OK
// applies the range to the tree list and hands over to the file chooser.

#include "merkwerk/baum/baumliste.h"

#include <QWidget>

#include <array>
#include <functional>

class QGroupBox;
class QPushButton;
class QRadioButton;
class Hauptfenster;

class Auswahlpanel : public QWidget {
    Q_OBJECT
  public:
    // The two buttons cmdAuswahl(0) and cmdAuswahl(1).
    static constexpr int Abbrechen = 0;
    static constexpr int OK = 1;

    // What the chosen cards go into.
    enum class Ziel { Rtf, Kartei };

    explicit Auswahlpanel(Hauptfenster& f);

    // The export commands, after the gate: the caption for the target and
    // the panel with "Aktueller Ast" chosen.
    void Anzeigen(Ziel ziel);
    // What PanelZeigen (6) does before the panel shows.
    void Vorbereiten();
    void AuswahlAusloesen(int knopf);

    Ziel ziel() const { return m_ziel; }
    // The range the options stand for.
    Bereich auswahl() const { return m_auswahl; }

    // OK, once the range is applied: opens the file chooser for the target.
    std::function<void(Ziel)> weiter;

    QGroupBox* fraAuswahl = nullptr;
    std::array<QRadioButton*, 3> optAuswahl{};
    std::array<QPushButton*, 2> cmdAuswahl{};

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    Hauptfenster& m_f;
    Ziel m_ziel = Ziel::Rtf;
    Bereich m_auswahl = Bereich::AktuellerAst;
};

// The help page that tells about an export to this target.
QString AuswahlHilfeseite(Auswahlpanel::Ziel ziel);
