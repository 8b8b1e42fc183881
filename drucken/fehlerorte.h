#pragma once

#include "drucken/report.h"

#include <QString>

// The procedures of the print module that hand failures to the error
// handler. Each program numbers them in its own module.
enum class Prozedur {
    KartenDrucken,
    DruckBeginnen,
    SeiteBeginnen,
    ObjekteDrucken,
    TrennlinienDrucken,
    DruckBeenden,
    FeldObjektDrucken,
    TextObjektDrucken,
    KombiObjektDrucken,
    GrafikObjektDrucken,
    RahmenObjektDrucken,
    PlatzhalterErsetzen,
    TextUmbrechen,
    ZeileDrucken,
    RTFDrucken,
    RTFZeileUmbrechen,
    RTFZeileDrucken,
    BildMalen,
    ReportDateiLesen,
    ReportDateiSchreiben,
    TestseiteDrucken,
    StandardReportsSchreiben,
};

// "3_126" in merkwerk, "2_100" in the report designer for ZeileDrucken.
const QString& Fehlerort(Druckprogramm programm, Prozedur prozedur);

// The font routines of rich-text printing use named locations.
QString RTFSetOrt(const char* routine);
