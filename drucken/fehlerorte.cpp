#include "fehlerorte.h"

#include <array>

namespace {

struct Ort {
    int modul;
    int nummer;
};

struct Orte {
    Ort merkwerk;
    Ort reportgenerator;
};

// merkwerk's print module is module 3 (113 to 140; 135 to 140 are left to
// the tree loading that lives in the same module), its report list belongs
// to module 2; the designer's print engine is module 2 (91 to 105), its
// report files belong to module 1.
constexpr std::array<Orte, 22> kOrte = {{
    {{3, 113}, {2, 105}}, // KartenDrucken
    {{3, 114}, {2, 105}}, // DruckBeginnen
    {{3, 115}, {2, 91}},  // SeiteBeginnen
    {{3, 116}, {2, 92}},  // ObjekteDrucken
    {{3, 117}, {2, 94}},  // TrennlinienDrucken
    {{3, 118}, {2, 105}}, // DruckBeenden
    {{3, 119}, {2, 95}},  // FeldObjektDrucken
    {{3, 120}, {2, 96}},  // TextObjektDrucken
    {{3, 121}, {2, 97}},  // KombiObjektDrucken
    {{3, 122}, {2, 98}},  // GrafikObjektDrucken
    {{3, 123}, {2, 99}},  // RahmenObjektDrucken
    {{3, 124}, {2, 100}}, // PlatzhalterErsetzen
    {{3, 125}, {2, 100}}, // TextUmbrechen
    {{3, 126}, {2, 101}}, // ZeileDrucken
    {{3, 127}, {2, 102}}, // RTFDrucken
    {{3, 128}, {2, 102}}, // RTFZeileUmbrechen
    {{3, 129}, {2, 102}}, // RTFZeileDrucken
    {{3, 130}, {2, 103}}, // BildMalen
    {{3, 131}, {1, 89}},  // ReportDateiLesen
    {{3, 132}, {1, 90}},  // ReportDateiSchreiben
    {{3, 133}, {2, 104}}, // TestseiteDrucken
    {{2, 101}, {1, 90}},  // StandardReportsSchreiben
}};

QString Text(Ort o) {
    return QString::number(o.modul) + QLatin1Char('_') + QString::number(o.nummer);
}

} // namespace

const QString& Fehlerort(Druckprogramm programm, Prozedur prozedur) {
    // Built once: every printed line asks for its location.
    static const auto orte = [] {
        std::array<std::array<QString, kOrte.size()>, 2> o;
        for (size_t i = 0; i < kOrte.size(); ++i) {
            o[0][i] = Text(kOrte[i].merkwerk);
            o[1][i] = Text(kOrte[i].reportgenerator);
        }
        return o;
    }();
    return orte[programm == Druckprogramm::Merkwerk ? 0 : 1][size_t(prozedur)];
}

QString RTFSetOrt(const char* routine) {
    return QStringLiteral("Drucken-") + QLatin1String(routine);
}
