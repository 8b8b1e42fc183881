#pragma once

#include <QIcon>

// The toolbar buttons picCmd(0) to picCmd(19), by their command.
namespace Werkzeugknopf {
enum : int {
    Drucken,
    ErsteKarte,
    VorigeKarte,
    NaechsteKarte,
    LetzteKarte,
    NeueKarte,
    KarteKopieren,
    KarteEinfuegen,
    KarteLoeschen,
    Suchen,
    AstUmschalten,
    AlleAesteOeffnen,
    AlleAesteSchliessen,
    EbeneLinks,
    EbeneRechts,
    StapelVerschieben,
    StapelNachOben,
    StapelNachUnten,
    Hilfe,
    Listendarstellung,
    Anzahl
};
} // namespace Werkzeugknopf

// The pictures of the toolbar buttons and of the picture button, drawn by
// the program so that they need no icon theme.
QIcon Werkzeugsymbol(int knopf);
QIcon GrafikSymbol();
