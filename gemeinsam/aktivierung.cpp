#include "aktivierung.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

QWidget* WidgetVon(QWindow* fenster) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() == fenster) return w;
    }
    return nullptr;
}

// Whether `w` is the dialog or one of the windows it opened.
bool GehoertZu(const QWidget* w, const QWidget* dialog) {
    for (; w; w = w->parentWidget()) {
        if (w == dialog) return true;
    }
    return false;
}

} // namespace

void BeiAktivierungsverlustVerbergen(QWidget* fenster) {
    QPointer<QWidget> dialog(fenster);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, fenster, [dialog](QWindow* neu) {
        if (!dialog || !dialog->isVisible() || !neu) return;
        QWidget* aktiv = WidgetVon(neu);
        if (!aktiv || GehoertZu(aktiv, dialog)) return;
        // A window the dialog opened hands the activation back to its owner;
        // only another window of the program takes it away.
        if (QWindow* eltern = neu->transientParent(); eltern && eltern == dialog->windowHandle())
            return;
        dialog->hide();
    });
}
