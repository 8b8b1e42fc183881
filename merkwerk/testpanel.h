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

    explicit Testpanel(QWidget* eltern = nullptr);

    // Before the panel shows: focus on "Nein". The message window places
    // the panel high on the screen, where it leaves the card in sight.
    void Vorbereiten();

    std::array<QPushButton*, 3> cmdTest{}; // indexed by Abbrechen, Ja, Nein

  Q_SIGNALS:
    void bewertet(int knopf);

  protected:
};
