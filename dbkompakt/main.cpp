// dbkompakt: repairs and compacts one card file. The path may be given as the
// only argument; it then stands in the box, and nothing starts before "Start".

#include "dbkompakt/frmdatenbank.h"
#include "gemeinsam/uebersetzung.h"
#include "plattform/qtdialoge.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLineEdit>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dbkompakt"));
    QApplication::setApplicationVersion(QStringLiteral(MERKWERK_VERSION));
    QtUebersetzungLaden(app);

    QCommandLineParser argumente;
    argumente.setApplicationDescription(QStringLiteral("Repariert und komprimiert eine Kartei."));
    argumente.addHelpOption();
    argumente.addVersionOption();
    argumente.addPositionalArgument(QStringLiteral("datei"),
                                    QStringLiteral("Die Kartei (kommt in das Eingabefeld)."),
                                    QStringLiteral("[datei]"));
    argumente.process(app);

    QtDialoge dialoge(QStringLiteral("Datenbank reorganisieren"));
    frmDatenbank fenster(dialoge, [](int code) { QCoreApplication::exit(code); });
    if (!argumente.positionalArguments().isEmpty())
        fenster.txtDatenbank->setText(argumente.positionalArguments().constFirst());
    fenster.show();
    fenster.activateWindow();
    return QApplication::exec();
}
