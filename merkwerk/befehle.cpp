/*
 * Decides whether a command of a given class may start, looking at the busy flag, placing mode,
 * test mode and whether cards exist.
 */
#include "befehle.h"

#include "gemeinsam/dienste.h"
#include "plattform/dialoge.h"

bool BefehlPruefen(Befehlszustand& z, Befehlsklasse klasse, bool karten,
                   const std::function<void()>& feldSpeichern) {
    if (z.beschaeftigt) return false;
    if (karten && klasse != Befehlsklasse::Format && feldSpeichern) feldSpeichern();

    const bool durchlaessig =
        klasse == Befehlsklasse::Navigation || klasse == Befehlsklasse::Baumanzeige;
    bool erlaubt = false;
    if (z.plazieren) {
        if (!durchlaessig) {
            dienste().dialoge->Meldung(QStringLiteral("Bitte zuerst Stapel plazieren!"));
            return false;
        }
        erlaubt = true;
    } else if (!z.testmodus || durchlaessig || klasse == Befehlsklasse::Test) {
        erlaubt = karten || klasse == Befehlsklasse::NeueKarte ||
                  klasse == Befehlsklasse::Reorganisation || klasse == Befehlsklasse::Kartei;
    } else {
        dienste().dialoge->Meldung(QStringLiteral("Bitte zuvor Testmodus ausschalten!"));
        return false;
    }
    if (erlaubt) z.beschaeftigt = true;
    return erlaubt;
}
