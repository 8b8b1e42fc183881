#pragma once

#include <QLine>
#include <QRect>
#include <QSize>

// The layout of the main window's work area, all in twips.
struct Fensteranordnung {
    QSize fenster; // the window's size after the minimum rule
    QRect arbeitsflaeche;
    QRect liste;
    QRect rollbalken;
    QRect detail;
    QRect definition; // rtf(1)
    QLine trennlinie; // lin(1)
    bool trennlinieSichtbar = false;
    int seitengroesse = 0; // lines of a page
};

constexpr int ToolbarHoehe = 390;
constexpr int StatusHoehe = 240;
constexpr int DetailBreite = 4875;
constexpr int DetailHoehe = 3075;
constexpr int RollbalkenBreite = 240;
constexpr int ZeilenHoehe = 195;

// fenster: the outer size of the window; rand: what the frame and the menu
// take from it, so that inner = fenster - rand. listeNeben: list beside the
// card instead of above it.
Fensteranordnung FensterAnordnen(QSize fenster, QSize rand, bool listeNeben);
