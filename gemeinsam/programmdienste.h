#pragma once

#include "gemeinsam/dienste.h"
#include "plattform/qtdialoge.h"
#include "plattform/uhr.h"

#include <cstdlib>

// The real services of a window program for its lifetime: message boxes
// with the program's title, the system clock, and the end at once.
class Programmdienste {
  public:
    explicit Programmdienste(const QString& titel) : m_dialoge(titel) {
        Dienste d;
        d.dialoge = &m_dialoge;
        d.uhr = &m_uhr;
        d.beenden = [](int code) { std::_Exit(code); };
        DiensteSetzen(d);
    }
    ~Programmdienste() { DiensteSetzen({}); }
    Programmdienste(const Programmdienste&) = delete;
    Programmdienste& operator=(const Programmdienste&) = delete;

  private:
    QtDialoge m_dialoge;
    Systemuhr m_uhr;
};
