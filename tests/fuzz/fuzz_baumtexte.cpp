// The three stored tree texts from arbitrary bytes: decoding must stay
// within the tree's limits, encode back to what it read, and leave a tree on
// which every list command and stack move runs without fault.
//
// Input: byte 0 = number c of command bytes, bytes 1..c the commands; then
// two bytes each for the lengths of "Karte1" and "Karte2"; the rest is split
// into "Karte1", "Karte2" and "Level".

#include "gemeinsam/dienste.h"
#include "merkwerk/baum/baumtexte.h"
#include "merkwerk/baum/stapelverschieben.h"
#include "plattform/dialoge.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Aborting turns a failed invariant into a crash that the fuzzer records.
void Pruefen(bool b) {
    if (!b) std::abort();
}

// Answers every dialog without a user: Ignorieren for the end/retry/ignore set and OK for all
// others. The input prompt returns whatever eingabe holds, which Befehl sets just before
// AnzahlEbenenOeffnen.
class Antworten : public Dialoge {
  public:
    QString eingabe;
    Knopf Nachricht(const QString&, Knoepfe knoepfe, Symbol, int, const QString&) override {
        return knoepfe == Knoepfe::BeendenWiederholenIgnorieren ? Knopf::Ignorieren : Knopf::OK;
    }
    std::optional<QString> Eingabe(const QString&, const QString&, const QString&) override {
        return eingabe;
    }
};

// Serves both card access and tree display; the display calls do nothing.
class Karten : public Kartenzugriff, public Baumanzeige {
  public:
    int neu = 1;
    std::optional<QString> Begriff(qint32 nr) override {
        // Card numbers 3, 10, 17 and so on give no text.
        if (nr % 7 == 3) return std::nullopt; // some cards are missing
        return QStringLiteral("K\r\n");
    }
    // Succeeds only while neu is even, so it alternates as KarteAnlegen counts neu up.
    bool PlatzPruefen() override { return neu % 2 == 0; }
    // neu++ uses the old value, so the first call gives 31990 + 3·1 = 31993; the results stay
    // within 31990 to 32011.
    qint32 KarteAnlegen(const QString&) override { return 31990 + 3 * (neu++ % 8); }
    void KarteLoeschen(qint32) override {}
    bool BegriffVerborgen() const override { return false; }
    void ListeAnzeigen() override {}
    void ScrollAnzeigen() override {}
    void KarteAnzeigen(int) override {}
};

// The count must equal karte1's byte length capped at BaumMaximum. Entries not covered by all
// three texts must stay zero and hidden. Read entries must hold their ranges and be visible
// exactly at level 1.
void TextePruefen(const Baumtexte& t, const BaumZustand& baum) {
    Pruefen(baum.anzahl == std::min<qsizetype>(t.karte1.size(), BaumMaximum));
    for (int i = 1; i <= BaumMaximum; ++i) {
        const BaumEintrag& e = baum[i];
        const bool gelesen = i <= baum.anzahl && t.karte2.size() >= i && t.level.size() >= i;
        if (!gelesen) {
            Pruefen(e.Laufnummer == 0 && e.Ebene == 0 && !e.Sichtbar);
            continue;
        }
        Pruefen(e.Ebene >= 1 && e.Ebene <= EbeneMaximum);
        Pruefen(e.Laufnummer >= 0 && e.Laufnummer <= LaufnummerMaximum);
        Pruefen(e.Sichtbar == (e.Ebene == 1));
    }
    // What was read writes back to texts that read the same.
    BaumZustand wieder;
    // Round trip: numbers must survive, and levels must too unless the original level is 0.
    BaumDekodieren(BaumKodieren(baum), wieder);
    for (int i = 1; i <= baum.anzahl; ++i) {
        Pruefen(wieder[i].Laufnummer == baum[i].Laufnummer);
        Pruefen(wieder[i].Ebene == baum[i].Ebene || baum[i].Ebene == 0);
    }
}

// The low three bits give a row 0..7 and b/8 % 24 picks the command. Since b/8 reaches 31, values
// 24..31 wrap to commands 0..7. For example, b = 91 gives row 3 and command 11, which opens levels
// with input "1".
void Befehl(Baumkontext& k, Antworten& a, std::uint8_t b) {
    const int zeile = b % 8;
    switch (b / 8 % 24) {
    case 0:
        NaechsteKarte(k);
        break;
    case 1:
        VorigeKarte(k);
        break;
    case 2:
        SeiteNachUnten(k);
        break;
    case 3:
        SeiteNachOben(k);
        break;
    case 4:
        ErsteKarte(k);
        break;
    case 5:
        LetzteKarte(k);
        break;
    case 6:
        ErsteKarteInEbene(k);
        break;
    case 7:
        LetzteKarteInEbene(k);
        break;
    case 8:
        AstUmschalten(k);
        break;
    case 9:
        AlleAesteOeffnen(k);
        break;
    case 10:
        AlleAesteSchliessen(k);
        break;
    case 11:
        // zeile - 2 ranges from -2 to 5, so zero and negative counts also reach the prompt.
        a.eingabe = QString::number(zeile - 2);
        AnzahlEbenenOeffnen(k);
        break;
    case 12:
        k.liste.bereich = Bereich(1 + zeile % 3);
        BereichAnwenden(k);
        break;
    case 13:
        // The divisor is at least 2, and positions run from 0 to anzahl + 1, one past each end.
        ScrollGeaendert(k, b * 131 % (k.baum.anzahl + 2));
        break;
    case 14:
        ErstePosition(k);
        break;
    case 15:
        VorigePosition(k);
        break;
    case 16:
        NaechstePosition(k);
        break;
    case 17:
        LetztePosition(k);
        break;
    case 18:
        EbeneNachLinks(k);
        break;
    case 19:
        EbeneNachRechts(k);
        break;
    case 20:
        StapelTaste(k);
        break;
    case 21:
        StapelMaustaste(k, zeile);
        break;
    case 22:
        ZeileGewaehlt(k, zeile);
        break;
    case 23:
        // Odd bytes insert after the current entry. Even bytes remove the current entry only if it
        // has no sub-entries, then reset the scroll range and refill from the first entry.
        if (b % 2) {
            EintragEinfuegen(k, AktuellerEintrag(k), ErsterEintrag(k), k.liste.auswahl + 1,
                             1 + b * 97);
        } else if (const int e = AktuellerEintrag(k); e && !HatUnterkarten(k.baum, e)) {
            EintragEntfernen(k.baum, e);
            ScrollbereichZuruecksetzen(k);
            ListeFuellen(k, ErsterEintrag(k), 0);
        }
        break;
    }
    // Whatever the commands did, the page shows visible entries of the tree
    // and levels stay within their limits.
    Pruefen(int(k.liste.zeilen.size()) <= k.liste.seitengroesse);
    for (const auto& z : k.liste.zeilen) {
        Pruefen(z.eintrag >= 1 && z.eintrag <= k.baum.anzahl && k.baum[z.eintrag].Sichtbar);
    }
    for (int i = 1; i <= k.baum.anzahl; ++i) {
        Pruefen(k.baum[i].Ebene >= 0 && k.baum[i].Ebene <= EbeneMaximum);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse < 5) return 0;
    // The cap keeps at least 4 bytes after the commands for the two lengths. For example, 10 bytes
    // with daten[0] = 200 give 5 commands, leaving uebrig = 4, so all texts are empty.
    const std::size_t befehle = std::min<std::size_t>(daten[0], groesse - 5);
    const std::uint8_t* b = daten + 1;
    const std::uint8_t* rest = b + befehle;
    std::size_t uebrig = groesse - 1 - befehle;
    // The lengths are little-endian and capped to the bytes left; uebrig is at least 4, so the
    // subtraction cannot wrap.
    const std::size_t laenge1 = std::min<std::size_t>(rest[0] | rest[1] << 8, uebrig - 4);
    const std::size_t laenge2 = std::min<std::size_t>(rest[2] | rest[3] << 8, uebrig - 4 - laenge1);
    const char* text = reinterpret_cast<const char*>(rest + 4);
    Baumtexte t;
    t.karte1 = QByteArray(text, qsizetype(laenge1));
    t.karte2 = QByteArray(text + laenge1, qsizetype(laenge2));
    // "Level" takes whatever remains after the two card texts.
    t.level = QByteArray(text + laenge1 + laenge2, qsizetype(uebrig - 4 - laenge1 - laenge2));

    Antworten antworten;
    Dienste d;
    d.dialoge = &antworten;
    // Routes every dialog to antworten for the rest of the run.
    DiensteSetzen(d);
    Karten karten;
    Baumkontext k{karten, karten};
    BaumDekodieren(t, k.baum);
    TextePruefen(t, k.baum);

    // The page size comes out as 1..6, derived from the command count.
    k.liste.seitengroesse = 1 + (befehle % 6);
    // Scroll range and list are set up before any command, so the first invariant check sees a
    // filled page.
    ScrollbereichZuruecksetzen(k);
    ListeFuellen(k, 1, 0);
    for (std::size_t i = 0; i < befehle; ++i)
        Befehl(k, antworten, b[i]);
    return 0;
}
