#pragma once

// The tree list: one page of lines over the stack tree, the scroll bar beside
// it, navigation, branches and card ranges. The main window mirrors the page
// (ListeAnzeigen, ScrollAnzeigen) and forwards its events here.

#include "baum.h"
#include "kartenzugriff.h"

#include <QString>

#include <set>
#include <vector>

struct BaumZeileDaten {
    QString text;
    int eintrag = 0; // the line's item data
};

// The card range shared by test mode, search and the exports.
enum class Bereich { AlleKarten = 1, GesamterAst = 2, AktuellerAst = 3 };

struct BaumlistenZustand {
    int seitengroesse = 1;
    std::vector<BaumZeileDaten> zeilen; // never more than one page
    int auswahl = -1;                   // selected line, -1 when the page is empty

    // Scroll bar: its range and the value the program set last. When the
    // user moves the bar, that value is the one it had before the move and
    // so tells the direction.
    struct {
        int minimum = 1;
        int maximum = 1;
        int wert = 1;
        bool programmSetzt = false; // the program is setting the bar
        bool inBehandlung = false;  // a change is being handled
    } scroll;

    Bereich bereich = Bereich::AlleKarten;
    int bereichErster = 0;
    int bereichLetzter = 0;

    // Stack moves: a picked stack waits to be placed.
    bool plaziermodus = false;
    int gewaehlterStapel = 0; // first entry of the picked stack, 0 when none

    // Keys of missing cards already reported: a line is built again with
    // every page, and its card shown again, but the user hears of each
    // missing card once in a session of the card file.
    std::set<qint32> fehlendGemeldet;
};

// Everything the procedures of the tree work on.
struct Baumkontext {
    Baumkontext(Kartenzugriff& k, Baumanzeige& a) : karten(k), anzeige(a) {}
    BaumZustand baum;
    BaumlistenZustand liste;
    Kartenzugriff& karten;
    Baumanzeige& anzeige;
};

// --- page ---

// Lines that fit a list of that height in twips (195 a line), at least 1.
int SeitengroesseAusHoehe(int hoeheTwips);

// Fills the page from entry erster with the visible entries and selects
// line zeile (the last line when beyond). With karteZeigen the selected
// entry's card is shown. When nothing visible follows erster, the last page
// shows instead, its last line selected.
void ListeFuellen(Baumkontext& k, int erster, int zeile, bool karteZeigen = true);

// Entry of the selected line; 0 when the page is empty.
int AktuellerEintrag(const Baumkontext& k);
// Entry of the first line; 0 when the page is empty.
int ErsterEintrag(const Baumkontext& k);

// The user selected line zeile (Click of the list): shows its card.
void ZeileGewaehlt(Baumkontext& k, int zeile);

// The term of entry i as lines and paths show it (its first 1000
// characters at most); a missing card is reported and replaced, once.
QString EintragBegriff(Baumkontext& k, int i);
// The text of entry i's line.
QString BaumZeile(Baumkontext& k, int i);
// The path of entry i: the terms of its ancestors from level 1 down,
// joined by " -- "; empty on level 1.
QString BaumPfad(Baumkontext& k, int i);

// Gives the card just added to the card table (key laufnummer) an entry
// below the current entry p (EintragEinordnen) and fills the list from
// erster with line zeile selected; when only hidden entries follow p, the
// page starts with p and its line 1 is selected. False when refused.
bool EintragEinfuegen(Baumkontext& k, int p, int erster, int zeile, qint32 laufnummer);

// --- scroll bar ---

// Minimum 1, maximum the count (1 when empty), value 1.
void ScrollbereichZuruecksetzen(Baumkontext& k);
// A card of entry e is being shown: the bar follows it. The procedures here
// do it themselves before they call KarteAnzeigen.
void ScrollPositionSetzen(Baumkontext& k, int e);
// The user moved the bar to v: the page moves to the nearest visible entry
// in that direction. When it does not move, the bar returns to the current
// entry. The window gives the list the focus afterwards.
void ScrollGeaendert(Baumkontext& k, int v);

// --- navigation ---

void NaechsteKarte(Baumkontext& k);
void VorigeKarte(Baumkontext& k);
void SeiteNachUnten(Baumkontext& k);
void SeiteNachOben(Baumkontext& k);
void ErsteKarte(Baumkontext& k);
void LetzteKarte(Baumkontext& k);
void ErsteKarteInEbene(Baumkontext& k);
void LetzteKarteInEbene(Baumkontext& k);

// --- branches and ranges ---

// Opens or closes the current entry's branch; an opened branch shows its
// direct sub-cards, each closed.
void AstUmschalten(Baumkontext& k);
// Shows levels 1 to n (n <= 0: only the range becomes the whole tree).
void EbenenOeffnen(Baumkontext& k, int n);
void AlleAesteOeffnen(Baumkontext& k);
// Asks for the number of levels and opens them.
void AnzahlEbenenOeffnen(Baumkontext& k);
void AlleAesteSchliessen(Baumkontext& k);
// Turns the range choice into its first and last entry.
void BereichAnwenden(Baumkontext& k);
// Keeps the range applied last; applies the choice anew when that range no
// longer fits the tree (it changed since, or no range was applied yet).
void BereichPruefen(Baumkontext& k);
