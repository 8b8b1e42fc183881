/*
 * Prints a copy of the designer's report through a card source that accepts every card and yields
 * no field values.
 */
#include "testdruck.h"

#include "ansicht.h"
#include "drucken/druck.h"
#include "objektwerte.h"

QStringList Testdruckquelle::Feldnamen() {
    return Feldliste();
}

QString Testdruckquelle::Beschriftung(int objekt) {
    // A stored name wins; other objects up to the last one get ObjektName's caption.
    if (objekt >= 0 && objekt < int(m_d.namen.size())) return m_d.namen[size_t(objekt)];
    if (objekt >= 0 && objekt <= m_d.LetztesObjekt()) return ObjektName(m_d, objekt);
    return {};
}

void TestseiteAusgeben(const Designer& d, Drucker& drucker) {
    // Printing may restyle objects; the designer keeps its own.
    Reportdefinition report = d.report;
    Testdruckquelle quelle(d);
    Druck druck(report, drucker, quelle, Druckprogramm::Reportgenerator);
    TestseiteDrucken(druck);
}
