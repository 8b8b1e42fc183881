#pragma once

#include <memory>

class frmMain;
class frmMessages;
struct Programm;

// The card program's main window with every subsystem wired in, in this
// one place: the card commands, test mode, search, printing, formatting and
// the exports add their commands, panels and event handlers, then the menus
// and the toolbar are built from the commands that exist.
std::unique_ptr<frmMain> HauptfensterAufbauen(Programm& p, frmMessages& meldungen);
