/*
 * Writes progress texts through the card file's meldungSetzen callback, and skips any text that
 * comes within 100 ms of the last one shown.
 */
#include "fortschritt.h"

#include "gemeinsam/dienste.h"
#include "merkwerk/kartei.h"
#include "plattform/uhr.h"

void Fortschritt::Zeigen(const QString& text) {
    Uhr* uhr = dienste().uhr;
    // Without a clock every text shows, and no events run.
    if (uhr) {
        const qint64 jetzt = uhr->Millisekunden();
        if (m_gezeigt >= 0 && jetzt - m_gezeigt < 100) return;
        m_gezeigt = jetzt;
    }
    if (m_kartei.meldungSetzen) m_kartei.meldungSetzen(text + AbbruchHinweis);
    if (uhr) uhr->EreignisseVerarbeiten();
}

void Fortschritt::Loeschen() {
    if (m_kartei.meldungSetzen) m_kartei.meldungSetzen(QString());
}
