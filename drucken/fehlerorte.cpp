#include "fehlerorte.h"

#include <array>

namespace {

struct Nummern {
    int merkwerk;
    int reportgenerator;
};

// merkwerk's print module is module 3 (113 to 140; 135 to 140 are left to
// the tree loading that lives in the same module); the designer's print
// engine is module 2 (91 to 105), its report files belong to module 1.
constexpr std::array<Nummern, 21> kNummern = {{
    {113, 105}, // KartenDrucken
    {114, 105}, // DruckBeginnen
    {115, 91},  // SeiteBeginnen
    {116, 92},  // ObjekteDrucken
    {117, 94},  // TrennlinienDrucken
    {118, 105}, // DruckBeenden
    {119, 95},  // FeldObjektDrucken
    {120, 96},  // TextObjektDrucken
    {121, 97},  // KombiObjektDrucken
    {122, 98},  // GrafikObjektDrucken
    {123, 99},  // RahmenObjektDrucken
    {124, 100}, // PlatzhalterErsetzen
    {125, 100}, // TextUmbrechen
    {126, 101}, // ZeileDrucken
    {127, 102}, // RTFDrucken
    {128, 102}, // RTFZeileUmbrechen
    {129, 102}, // RTFZeileDrucken
    {130, 103}, // BildMalen
    {131, 89},  // ReportDateiLesen
    {132, 90},  // ReportDateiSchreiben
    {133, 104}, // TestseiteDrucken
}};

} // namespace

const QString& Fehlerort(Druckprogramm programm, Prozedur prozedur) {
    // Built once: every printed line asks for its location.
    static const auto orte = [] {
        std::array<std::array<QString, kNummern.size()>, 2> o;
        for (size_t i = 0; i < kNummern.size(); ++i) {
            const bool datei = Prozedur(i) == Prozedur::ReportDateiLesen ||
                               Prozedur(i) == Prozedur::ReportDateiSchreiben;
            o[0][i] = QStringLiteral("3_") + QString::number(kNummern[i].merkwerk);
            o[1][i] = QString::number(datei ? 1 : 2) + QLatin1Char('_') +
                      QString::number(kNummern[i].reportgenerator);
        }
        return o;
    }();
    return orte[programm == Druckprogramm::Merkwerk ? 0 : 1][size_t(prozedur)];
}

QString RTFSetOrt(const char* routine) {
    return QStringLiteral("Drucken-") + QLatin1String(routine);
}
