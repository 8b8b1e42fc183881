/*
 * Implements the per-command error memory and the central error dialog. A Befehlsrahmen puts its
 * Befehlsgedaechtnis into dienste().befehl. Fehlerbehandlung reads that memory to skip errors
 * already ignored, to stay silent, and to stop after damage, which BefehlAbgebrochen reports to
 * Schritt. StoppFuerAnzeigeAufheben lifts the stop for its lifetime and makes every error silent
 * meanwhile.
 */
#include "fehlerbehandlung.h"

#include "dienste.h"
#include "plattform/datenbank.h"
#include "plattform/dialoge.h"

#include <exception>

// Only a frame that finds no memory installed becomes the outer one; inner frames leave the outer
// memory in place.
Befehlsrahmen::Befehlsrahmen() : m_aeusserer(dienste().befehl == nullptr) {
    if (m_aeusserer) dienste().befehl = &m_gedaechtnis;
}

Befehlsrahmen::~Befehlsrahmen() {
    // The pointer is cleared only while it still points at this frame's memory.
    if (m_aeusserer && dienste().befehl == &m_gedaechtnis) dienste().befehl = nullptr;
}

StoppFuerAnzeigeAufheben::StoppFuerAnzeigeAufheben() {
    Befehlsgedaechtnis* befehl = dienste().befehl;
    // Does nothing outside a stopped command or when the stop is already lifted, so a nested
    // instance leaves the restore to the outer one.
    if (!befehl || !befehl->abgebrochen || befehl->stumm) return;
    m_befehl = befehl;
    m_befehl->abgebrochen = false;
    m_befehl->stumm = true;
}

StoppFuerAnzeigeAufheben::~StoppFuerAnzeigeAufheben() {
    if (!m_befehl) return;
    m_befehl->abgebrochen = true;
    m_befehl->stumm = false;
}

bool BefehlAbgebrochen() {
    const Befehlsgedaechtnis* befehl = dienste().befehl;
    return befehl && befehl->abgebrochen;
}

namespace {

// Working on in a damaged file could only make things worse, and retrying
// cannot help.
void BeschaedigungMelden(Dialoge& d, const Fehler& fehler) {
    Befehlsgedaechtnis* befehl = dienste().befehl;
    if (befehl) {
        // Within a command the damage message shows once; later damage in the same command stays
        // silent.
        if (befehl->abgebrochen) return;
        befehl->abgebrochen = true;
    }
    d.Nachricht(fehler.text +
                    QStringLiteral("\r\nDer Befehl wurde abgebrochen. Bitte beenden Sie das "
                                   "Programm und reparieren Sie die Kartei mit dem Programm "
                                   "dbkompakt."),
                Knoepfe::OK, Symbol::Stopp, 0, QStringLiteral("Fehlermeldung"));
}

} // namespace

FehlerWahl Fehlerbehandlung(const QString& ort, const Fehler& fehler) {
    Dialoge& d = *dienste().dialoge;
    Befehlsgedaechtnis* befehl = dienste().befehl;
    const std::pair<QString, int> schluessel{ort, fehler.nummer};
    // After Ignore for a location and number, the same pair returns Ignorieren without asking
    // until the outer frame ends; while stumm, every error does.
    if (befehl && (befehl->stumm || befehl->ignoriert.contains(schluessel)))
        return FehlerWahl::Ignorieren;
    try {
        if (fehler.nummer == DbFehler::Beschaedigt) {
            BeschaedigungMelden(d, fehler);
            return FehlerWahl::Ignorieren;
        }
        const QString text = QStringLiteral("Error in Module: ") + ort + QStringLiteral("\r\n") +
                             QStringLiteral("Error-Code: ") + fehler.text + QStringLiteral(" (") +
                             QString::number(fehler.nummer) + QStringLiteral(")");
        // Beenden leads to a yes/no question; No shows the error again.
        for (;;) {
            const Knopf k = d.Nachricht(text, Knoepfe::BeendenWiederholenIgnorieren,
                                        Symbol::Ausrufezeichen, 2, QStringLiteral("Fehlermeldung"));
            if (k == Knopf::Wiederholen) return FehlerWahl::Wiederholen;
            if (k == Knopf::Ignorieren) {
                if (befehl) befehl->ignoriert.insert(schluessel);
                return FehlerWahl::Ignorieren;
            }
            if (d.Nachricht(QStringLiteral("Programm beenden?"), Knoepfe::JaNein, Symbol::Frage,
                            1) == Knopf::Ja) {
                ProgrammSofortBeenden(0);
            }
        }
    } catch (const Fehler&) {
    } catch (const std::exception&) {
    }
    // Reached only when a dialog or hook threw inside the handler; the program then ends with code
    // 1.
    d.Meldung(QStringLiteral("Innerhalb der Errorroutine ist selber ein Error aufgetreten! "
                             "Das Programm wird verlassen!"));
    ProgrammSofortBeenden(1);
}
