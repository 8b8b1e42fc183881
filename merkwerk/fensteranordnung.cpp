/*
 * Computes the main window's layout in twips from its outer size. It first applies a minimum size,
 * then divides the work area below the toolbar into list, scroll bar, card detail and definition,
 * either stacked or side by side. The caller compares the returned window size with its own and
 * resizes when they differ.
 */
#include "fensteranordnung.h"

#include <algorithm>

Fensteranordnung FensterAnordnen(QSize fenster, QSize rand, bool listeNeben) {
    Fensteranordnung a;
    // 7600, not 8000: the window may end up narrower than the width that
    // triggers the rule.
    if (fenster.height() < 5600) fenster.setHeight(6000);
    if (fenster.width() < 8000) fenster.setWidth(7600);
    a.fenster = fenster;

    const int innenBreite = fenster.width() - rand.width();
    const int innenHoehe = fenster.height() - rand.height();
    // The work area starts one twip below the toolbar and loses the toolbar's height. A 9000x7000
    // window with a 120x690 frame gives 8880 wide and 6310 - 390 = 5920 high.
    a.arbeitsflaeche = QRect(0, ToolbarHoehe + 1, innenBreite, innenHoehe - ToolbarHoehe);
    const int breite = a.arbeitsflaeche.width();
    const int hoehe = a.arbeitsflaeche.height();

    if (!listeNeben) {
        // Stacked: the list spans the width less the scroll bar and leaves room below for the
        // detail and the status line, so 5920 high gives 5920 - 3075 - 240 = 2605. The definition
        // sits to the right of the detail.
        const int lb = breite - RollbalkenBreite;
        const int lh = hoehe - DetailHoehe - StatusHoehe;
        a.liste = QRect(0, 0, lb, lh);
        a.rollbalken = QRect(lb + 1, 0, RollbalkenBreite, lh);
        a.detail = QRect(0, lh + 1, DetailBreite, DetailHoehe);
        a.definition = QRect(a.detail.left() + DetailBreite, a.detail.top() + 15, 4590, 3015);
        a.trennlinieSichtbar = false;
    } else {
        // Side by side: the list gives up the detail's width plus a 270-twip gap. The detail, the
        // separator line and the definition below it share one column.
        const int lb = breite - 270 - DetailBreite;
        const int lh = hoehe - StatusHoehe - 30;
        a.liste = QRect(0, 0, lb, lh);
        a.rollbalken = QRect(lb + 1, 0, RollbalkenBreite, lh);
        a.detail = QRect(lb + 271, 0, DetailBreite, DetailHoehe);
        const int x = lb + 270;
        a.trennlinie = QLine(x, DetailHoehe, x + 4860, DetailHoehe);
        a.trennlinieSichtbar = true;
        const int oben = DetailHoehe + 60;
        a.definition = QRect(lb + 301, oben, 4800, lh - oben);
    }
    // Lines per page, rounded to the nearest: 2605 twips high gives (2605 + 97) / 195 = 13.
    a.seitengroesse = std::max(0, (a.liste.height() + ZeilenHoehe / 2) / ZeilenHoehe);
    return a;
}
