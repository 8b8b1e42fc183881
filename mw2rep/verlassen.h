#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs `aktion` when the box loses the focus, as its "LostFocus" event,
// also when the user goes to another window; not for a pop-up of the box
// itself, and not while the action runs (its message box takes the focus).
void BeimVerlassen(QWidget* box, std::function<void()> aktion);
