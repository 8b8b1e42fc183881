#pragma once

#include "gemeinsam/dienste.h"
#include "skriptdialoge.h"
#include "sofortuhr.h"

// Installs scripted dialogs, the instant clock and an end of program that
// throws ProgrammBeendet, for the lifetime of the object.
class TestDienste {
  public:
    TestDienste();
    ~TestDienste();
    SkriptDialoge dialoge;
    SofortUhr uhr;

  private:
    Dienste m_vorher;
};
