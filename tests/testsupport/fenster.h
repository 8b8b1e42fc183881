#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

// Gives a window the activation as a click of the user does. On a real X
// server the window system must grant it, and the test waits for that; the
// offscreen platform takes the word of the program.
inline void Aktivieren(QWidget* fenster) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QApplication::setActiveWindow(fenster);
        return;
    }
    // A dialog shares the activation with the window it belongs to: wait for
    // the window itself to be the one that has it.
    fenster->activateWindow();
    QTRY_VERIFY(QGuiApplication::focusWindow() == fenster->windowHandle());
}
