/*
 * Writes a fixture card file with the chosen number of entries to the given path, and reports a
 * thrown Fehler as its text and number.
 */
#include "plattform/fehler.h"
#include "testsupport/kartenfixture.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    if (argumente.size() < 2) {
        std::fprintf(stderr, "Aufruf: beispielkartei <pfad> [anzahl]\n");
        return 2;
    }
    // A count that is not a number gives 0 from toInt; with no count given, 120 entries are built.
    const int anzahl = argumente.size() > 2 ? argumente[2].toInt() : 120;
    try {
        FixtureKarteiAnlegen(argumente[1], FixtureBaum(anzahl));
    } catch (const Fehler& f) {
        std::fprintf(stderr, "%s (%d)\n", qPrintable(f.text), f.nummer);
        return 1;
    }
    return 0;
}
