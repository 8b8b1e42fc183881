#pragma once

class QWidget;

// A dialog of the program that is never modal and hides itself as soon as
// another window of the program takes the activation. Windows it opened
// itself (its message boxes) do not count, nor windows of other programs.
void BeiAktivierungsverlustVerbergen(QWidget* fenster);
