#pragma once

#include <functional>

class QWidget;

// A window of the program that is never modal and hides itself as soon as
// another window of the program takes the activation (a click into the main
// window). Windows it opened itself (its message boxes, a drop-down list) do
// not count, nor windows of other programs, nor an activation that was on
// its way before the window first had the activation itself (the main
// window's, after the menu that opened it closed). `verbergen` hides it;
// without one it is simply hidden.
void BeiAktivierungsverlustVerbergen(QWidget* fenster, std::function<void()> verbergen = {});
