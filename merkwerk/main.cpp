/*
 * Starts the card program: sets up the Qt application, its translations and program folder, hands
 * the dialog, clock and exit services to the shared modules, shows the start window, builds the
 * main window and runs the event loop unless the start fails.
 */
#include "aufbau.h"
#include "frmmain.h"
#include "frmmessages.h"
#include "gemeinsam/dienste.h"
#include "gemeinsam/programmordner.h"
#include "gemeinsam/sitzungsende.h"
#include "gemeinsam/uebersetzung.h"
#include "plattform/qtdialoge.h"
#include "plattform/uhr.h"
#include "programm.h"

#include <QApplication>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Merkwerk"));
    QApplication::setApplicationVersion(QStringLiteral(MERKWERK_VERSION));
    // Closing the last window does not end the event loop; the program ends through the session
    // handling and d.beenden.
    QApplication::setQuitOnLastWindowClosed(false);
    QtUebersetzungLaden(app);
    const QString programmordner = ProgrammordnerEinrichten();

    QtDialoge dialoge(QStringLiteral("Merkwerk"));
    Systemuhr uhr;
    Dienste d;
    d.dialoge = &dialoge;
    d.uhr = &uhr;
    // std::_Exit ends the process at once, without destructors or atexit handlers.
    d.beenden = [](int code) { std::_Exit(code); };
    DiensteSetzen(d);

    Programm programm;
    frmMessages meldungen;
    meldungen.Startfenster();
    // Lets the start window paint before the main window is built.
    QApplication::processEvents();

    const std::unique_ptr<frmMain> fenster = HauptfensterAufbauen(programm, meldungen);
    frmMain& haupt = *fenster;
    Sitzungsende sitzung;
    QObject::connect(&sitzung, &Sitzungsende::beenden, &haupt, &frmMain::SitzungBeenden);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &haupt, &frmMain::SitzungSichern);
    // When the start fails, the program ends with 0 without entering the event loop.
    if (!haupt.Starten(programmordner)) return 0;
    return QApplication::exec();
}
