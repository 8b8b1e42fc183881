/*
 * Starts the report generator: sets the application's name and version, loads the Qt translations,
 * sets up the program folder for the designer, shows the message window as a start screen while
 * the main window is built and loaded, then runs the event loop.
 */
#include "designer.h"
#include "frmmessages.h"
#include "frmreport.h"
#include "gemeinsam/programmdienste.h"
#include "gemeinsam/programmordner.h"
#include "gemeinsam/uebersetzung.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Merkwerk (Reportgenerator)"));
    QApplication::setApplicationVersion(QStringLiteral(MERKWERK_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    QtUebersetzungLaden(app);

    const Programmdienste dienste(QStringLiteral("Merkwerk (Reportgenerator)"));

    Designer designer;
    designer.startordner = ProgrammordnerEinrichten() + QLatin1Char('/');
    frmMessages meldungen;
    meldungen.Startfenster();
    // Lets the start window be drawn before the main window is built.
    QApplication::processEvents();

    frmReport fenster(designer, meldungen);
    meldungen.hide();
    fenster.Laden();
    return QApplication::exec();
}
