/*
 * Applies one rating to a card's test counters and writes them back field by field. Bewerten
 * raises the total and either the right or the wrong counter, then derives the quote from the
 * raised values, each step run through Schritt under the caller's ort. BewertungSpeichern seeks
 * the card, reads it with StatistikLesen, rates, and writes the five fields in turn.
 */
#include "teststatistik.h"

#include "gemeinsam/fehlerbehandlung.h"
#include "plattform/datenbank.h"

#include <QVariant>

#include <limits>

namespace {
const QString kAnzahl = QStringLiteral("TestAnzahl");
const QString kRichtige = QStringLiteral("TestRichtige");
const QString kFalsche = QStringLiteral("TestFalsche");
const QString kQuote = QStringLiteral("TestQuote");
const QString kDatum = QStringLiteral("TestDatum");

// Floor of a / b for b > 0, also for negative a (counters typed by hand).
qint64 Abgerundet(qint64 a, qint64 b) {
    // C++ division truncates toward zero: a = -7, b = 2 gives q = -3 with remainder -1, so one is
    // taken off for -4, the floor of -3.5.
    const qint64 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
} // namespace

int StatistikErhoehen(int wert) {
    // The limit is the 16-bit maximum 32767: 32766 becomes 32767, while 32767 itself throws rather
    // than giving 32768.
    if (wert >= std::numeric_limits<qint16>::max())
        throw Fehler{Laufzeitfehler::Ueberlauf, QStringLiteral(u"Überlauf")};
    return wert + 1;
}

double Trefferquote(int richtige, int anzahl) {
    if (richtige == 0) return 0;
    if (anzahl == 0)
        throw Fehler{Laufzeitfehler::DivisionDurchNull, QStringLiteral("Division durch Null")};
    // Tenths of a percent rounded half up, in integers: 1 of 2000 is 0.05 %,
    // which a floating-point quotient would round down.
    qint64 zaehler = 2000 * qint64(richtige) + anzahl;
    qint64 nenner = 2 * qint64(anzahl);
    // A negative anzahl flips both signs, so the floor division always sees a positive divisor.
    if (nenner < 0) {
        zaehler = -zaehler;
        nenner = -nenner;
    }
    // Adding anzahl and dividing by 2 x anzahl rounds halves up: 1 of 3 gives 2003 / 6, floor 333,
    // so 33.3.
    return double(Abgerundet(zaehler, nenner)) / 10.0;
}

Teststatistik Bewerten(const Teststatistik& alt, bool richtig, const QString& ort) {
    Teststatistik s = alt;
    Schritt(ort, [&] { s.anzahl = StatistikErhoehen(s.anzahl); });
    if (richtig)
        Schritt(ort, [&] { s.richtige = StatistikErhoehen(s.richtige); });
    else
        Schritt(ort, [&] { s.falsche = StatistikErhoehen(s.falsche); });
    // The quote runs after the counters so it sees the raised values: a new card rated right gives
    // 2001 / 2, floor 1000, so 100.0.
    Schritt(ort, [&] { s.quote = Trefferquote(s.richtige, s.anzahl); });
    return s;
}

Teststatistik StatistikLesen(const Datensatz& karte) {
    Teststatistik s;
    s.anzahl = karte.Wert(kAnzahl).toInt();
    s.richtige = karte.Wert(kRichtige).toInt();
    s.falsche = karte.Wert(kFalsche).toInt();
    s.quote = karte.Wert(kQuote).toDouble();
    return s;
}

void BewertungSpeichern(Tabelle& karten, qint32 laufnummer, bool richtig, const QDate& heute,
                        const QString& ort) {
    Teststatistik alt;
    Schritt(ort, [&] {
        karten.Seek(laufnummer);
        alt = StatistikLesen(karten);
    });
    const Teststatistik neu = Bewerten(alt, richtig, ort);

    auto schreiben = [&](const QString& feld, const QVariant& wert) {
        Schritt(ort, [&] { karten.Aendern([&] { karten.SetzeWert(feld, wert); }); });
    };
    // Each field goes through its own Aendern inside its own Schritt, so the fields are written
    // one after another, not in one update.
    schreiben(kAnzahl, neu.anzahl);
    schreiben(kRichtige, neu.richtige);
    schreiben(kFalsche, neu.falsche);
    schreiben(kQuote, neu.quote);
    // A date, not its two-digit text, so that years after 2029 stay right.
    schreiben(kDatum, heute);
}
