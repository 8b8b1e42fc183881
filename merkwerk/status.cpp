/*
 * Helpers for long operations: asking whether to stop once the abort request is raised, waiting on
 * the clock, and the text of the card count.
 */
#include "status.h"

#include "gemeinsam/dienste.h"
#include "plattform/dialoge.h"
#include "plattform/uhr.h"

bool AbbruchPruefen(Abbruchwunsch& wunsch) {
    if (!wunsch.gesetzt) return false;
    // The request is cleared before the question, so one click asks only once even when the answer
    // is No.
    wunsch.Loeschen();
    return dienste().dialoge->Frage(QStringLiteral("Wollen Sie den Vorgang wirklich abbrechen?"));
}

void SekundenWarten(int n) {
    Uhr& uhr = *dienste().uhr;
    qint64 zuletzt = uhr.Sekunden();
    int wechsel = 0;
    // The first second change can come at once, so n + 1 changes are counted; for n = 1 the wait
    // ends at the second change.
    while (wechsel < n + 1) {
        uhr.KurzWarten();
        const qint64 jetzt = uhr.Sekunden();
        if (jetzt != zuletzt) {
            ++wechsel;
            zuletzt = jetzt;
        }
    }
}

QString AnzahlText(int eintrag, int anzahl) {
    if (anzahl <= 0) return QStringLiteral("Keine Karten vorhanden!");
    if (eintrag <= 0) return {};
    return QStringLiteral("Karte: %1 von %2").arg(eintrag).arg(anzahl);
}
