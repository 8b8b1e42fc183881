#pragma once

#include <QWidget>
#include <array>

class QPushButton;

// The rating panel of test mode, panel 1 of the message window: the user
// rates his own answer after he saw the solution.
class Testpanel : public QWidget {
    Q_OBJECT
  public:
    static constexpr int Abbrechen = 0;
    static constexpr int Ja = 1;
    static constexpr int Nein = 2;
    // The finer grades of the review schedule, shown on request; both
    // count as right in the card's statistics.
    static constexpr int Schwer = 3;
    static constexpr int Leicht = 4;

    explicit Testpanel(QWidget* eltern = nullptr);

    // Before the panel shows: focus on "Nein". The message window places
    // the panel high on the screen, where it leaves the card in sight.
    void Vorbereiten();

    // Shows or hides "Schwer" and "Leicht".
    void VierNotenSetzen(bool an);

    std::array<QPushButton*, 5> cmdTest{}; // indexed by Abbrechen, Ja, Nein, Schwer, Leicht

  Q_SIGNALS:
    void bewertet(int knopf);

  protected:
};
