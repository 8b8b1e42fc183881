/*
 * Keeps the single Dienste copy; ProgrammSofortBeenden calls its beenden hook, then std::_Exit in
 * every case.
 */
#include "dienste.h"

#include <cstdlib>

namespace {
Dienste g_dienste;
}

Dienste& dienste() {
    return g_dienste;
}

void DiensteSetzen(const Dienste& neu) {
    g_dienste = neu;
}

void ProgrammSofortBeenden(int code) {
    if (g_dienste.beenden) g_dienste.beenden(code);
    std::_Exit(code);
}
