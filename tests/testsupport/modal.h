#pragma once

// Answers a modal window of the program once it runs (exec), as a user
// would: the code that opens it may let events run before.

#include <QApplication>
#include <QTimer>

#include <functional>

// Calls `tun` with the open window of type T, or with null when none
// opened within five seconds.
template <class T> void ModalBeantworten(std::function<void(T*)> tun, int versuche = 100) {
    QTimer::singleShot(50, [tun = std::move(tun), versuche] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w && versuche > 0) return ModalBeantworten<T>(tun, versuche - 1);
        tun(w);
    });
}
