/*
 * Loads Qt's German base translation and installs it on the application; the translator is
 * parented to `app`, so it lives as long as the application.
 */
#include "uebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool QtUebersetzungLaden(QCoreApplication& app) {
    auto* uebersetzer = new QTranslator(&app);
    if (!uebersetzer->load(QStringLiteral("qtbase_de"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A failed load installs nothing and frees the translator at once.
        delete uebersetzer;
        return false;
    }
    QCoreApplication::installTranslator(uebersetzer);
    return true;
}
