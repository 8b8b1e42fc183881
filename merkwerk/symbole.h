#pragma once

#include <QIcon>

// The pictures of the toolbar buttons 0 to 19 and of the picture button,
// drawn by the program so that they need no icon theme.
QIcon Werkzeugsymbol(int knopf);
QIcon GrafikSymbol();
