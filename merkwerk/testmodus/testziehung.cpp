/*
 * Draws test entries: a 64-bit Mersenne Twister gives uniform fractions, EintragAusZahl maps a
 * fraction onto the range, and NaechsteKarteZiehen checks the drawn entry's card before filling
 * the page with it.
 */
#include "testziehung.h"

#include "gemeinsam/fehlerbehandlung.h"
#include "merkwerk/baum/baumliste.h"

#include <algorithm>
#include <cmath>

Zufallsgenerator::Zufallsgenerator() {
    std::random_device quelle;
    // Two 32-bit draws are combined into one 64-bit seed.
    m_gen.seed((quint64(quelle()) << 32) ^ quelle());
}

double Zufallsgenerator::Zahl() {
    // The top 53 bits as a double fraction: exactly uniform and below 1.
    return double(m_gen() >> 11) * 0x1.0p-53;
}

int EintragAusZahl(int erster, int letzter, double x) {
    const int n = int(std::floor(double(letzter - erster + 1) * x + erster));
    // The clamp catches rounding for x just below 1; the max keeps clamp's bounds ordered when
    // letzter < erster, which then gives erster. Example: 5 to 9 with x 0.5 is floor(7.5) = 7.
    return std::clamp(n, erster, std::max(erster, letzter));
}

int EintragZiehen(Zufallsgenerator& z, const Testbereich& b) {
    return EintragAusZahl(b.erster, b.letzter, z.Zahl());
}

Testbereich BereichFestlegen(Baumkontext& k) {
    BereichAnwenden(k);
    return {k.liste.bereichErster, k.liste.bereichLetzter};
}

int NaechsteKarteZiehen(Baumkontext& k, Zufallsgenerator& z, const Testbereich& b,
                        const QString& ort) {
    if (k.baum.leer()) return 0;
    // Keeps the entry inside the tree even when the range reaches past its end.
    const int n = std::clamp(EintragZiehen(z, b), 1, k.baum.anzahl);
    bool vorhanden = false;
    // A lookup of its own: the card cursor stays on the current card.
    Schritt(ort, [&] { vorhanden = k.karten.Begriff(k.baum[n].Laufnummer).has_value(); });
    if (!vorhanden) return 0;
    ListeFuellen(k, n, 0);
    return n;
}
