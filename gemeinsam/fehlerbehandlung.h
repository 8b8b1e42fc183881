#pragma once

#include "plattform/fehler.h"

#include <QString>
#include <utility>

enum class FehlerWahl { Wiederholen, Ignorieren };

// The central error handler: tells the user where and what failed and lets
// him retry the step, skip it, or end the program (which does not return).
FehlerWahl Fehlerbehandlung(const QString& ort, const Fehler& fehler);

// Runs one step that can fail. On a failure the handler asks; Retry runs the
// step again, Ignore gives false so that the caller goes on with its next
// step and whatever this one should have produced stays as it was.
template <class F> bool Schritt(const QString& ort, F&& schritt) {
    for (;;) {
        try {
            std::forward<F>(schritt)();
            return true;
        } catch (const Fehler& f) {
            if (Fehlerbehandlung(ort, f) == FehlerWahl::Ignorieren) return false;
        }
    }
}
