#pragma once

// The designer's windows on a start folder of their own, driven by tests.

#include "mw2rep/designer.h"
#include "mw2rep/frmmessages.h"
#include "mw2rep/frmreport.h"
#include "mw2rep/leinwand.h"
#include "testsupport/testdienste.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

struct Designerlauf {
    TestDienste t;
    QTemporaryDir dir;
    Designer d;
    std::unique_ptr<frmMessages> meldungen;
    std::unique_ptr<frmReport> fenster;
    int beendet = 0;

    Designerlauf() {
        d.startordner = dir.path() + QLatin1Char('/');
        meldungen = std::make_unique<frmMessages>();
        fenster = std::make_unique<frmReport>(d, *meldungen);
        fenster->oberflaeche().beenden = [this] { ++beendet; };
        fenster->testdruckAufPdf = true;
    }
    ~Designerlauf() {
        fenster.reset();
        meldungen.reset();
    }

    // Starts with a new report and makes the window the active one.
    bool Neu() {
        t.dialoge.Antwort(Knopf::Nein);
        fenster->Laden();
        fenster->activateWindow();
        return QTest::qWaitForWindowActive(fenster.get());
    }

    Leinwand* pic() const { return fenster->leinwand(); }
    QRect Etikett(int i) const { return pic()->Pixel(d.etiketten[size_t(i)]); }
    // The pixel at (dx, dy) from the label's top-left corner.
    QPoint Auf(int i, int dx, int dy) const { return Etikett(i).topLeft() + QPoint(dx, dy); }

    // Menu commands run once the menu has closed, from the event loop.
    void Ausloesen(const char* aktion) {
        fenster->aktion(QString::fromLatin1(aktion))->trigger();
        QApplication::processEvents();
    }

    // A shortcut of the window, with the command it starts.
    void Taste(Qt::Key taste) {
        QTest::keyClick(fenster.get(), taste);
        QApplication::processEvents();
    }

    template <class T> T* kind(const char* name) {
        return meldungen->findChild<T*>(QString::fromLatin1(name));
    }

    // Moves the focus on, so the box left reacts as to a click elsewhere.
    static void Verlassen(QWidget* box, QWidget* naechste) {
        box->setFocus();
        naechste->setFocus();
        QApplication::processEvents();
    }
};
