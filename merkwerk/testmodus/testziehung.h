#pragma once

// The random draw of test mode over the entries of a card range.

#include <QString>
#include <QtGlobal>

#include <random>

struct Baumkontext;

// Seeded once when it is made; tests give their own seed.
class Zufallsgenerator {
  public:
    Zufallsgenerator();
    explicit Zufallsgenerator(quint64 saat) : m_gen(saat) {}
    void Saat(quint64 saat) { m_gen.seed(saat); }
    // Uniform in [0, 1).
    double Zahl();

  private:
    std::mt19937_64 m_gen;
};

// First and last entry of the range the test draws from.
struct Testbereich {
    int erster = 0;
    int letzter = 0;
};

// Entry n = integer part of ((letzter - erster + 1) * x + erster) for x in
// [0, 1); never beyond the range.
int EintragAusZahl(int erster, int letzter, double x);
int EintragZiehen(Zufallsgenerator& z, const Testbereich& b);

// Applies the range choice (it opens branches and redraws the page) and
// gives its bounds.
Testbereich BereichFestlegen(Baumkontext& k);

// Draws an entry of the range; when its card exists, the page starts with it
// and it is shown. A missing card changes nothing. Gives the entry shown, 0
// when its card is missing.
int NaechsteKarteZiehen(Baumkontext& k, Zufallsgenerator& z, const Testbereich& b,
                        const QString& ort);
