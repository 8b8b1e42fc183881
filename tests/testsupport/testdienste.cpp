/*
 * Installs test services for the object's lifetime, then restores the earlier set.
 */
#include "testdienste.h"

#include "plattform/fehler.h"

TestDienste::TestDienste() : m_vorher(dienste()) {
    Dienste d;
    d.dialoge = &dialoge;
    d.uhr = &uhr;
    // Throwing lets a test catch the end of program as ProgrammBeendet.
    d.beenden = [](int code) { throw ProgrammBeendet{code}; };
    DiensteSetzen(d);
}

TestDienste::~TestDienste() {
    DiensteSetzen(m_vorher);
}
