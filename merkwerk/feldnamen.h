#pragma once

#include <QString>
#include <array>

// The card fields by their place in Feldnamen. The text fields are also the
// numbers of the card's text boxes, the rich-text fields those of the
// rich-text controls plus BegriffRTF, the check-box fields those of the
// check boxes plus TestAktiv.
namespace Kartenfeld {
enum : int {
    Quelle,
    Siehe,
    Grafik,
    DatumErfasst,
    Laufnummer,
    Teststufe,
    TestDatum,
    TestAnzahl,
    TestRichtige,
    TestFalsche,
    TestQuote,
    BegriffRTF,
    DefinitionRTF,
    TestAktiv,
    Markiert,
    Anzahl
};
} // namespace Kartenfeld

// The fixed list by which the program addresses card fields.
inline const std::array<QString, Kartenfeld::Anzahl> Feldnamen = {
    QStringLiteral("Quelle"),        QStringLiteral("Siehe"),      QStringLiteral("Grafik"),
    QStringLiteral("DatumErfasst"),  QStringLiteral("Laufnummer"), QStringLiteral("Teststufe"),
    QStringLiteral("TestDatum"),     QStringLiteral("TestAnzahl"), QStringLiteral("TestRichtige"),
    QStringLiteral("TestFalsche"),   QStringLiteral("TestQuote"),  QStringLiteral("BegriffRTF"),
    QStringLiteral("DefinitionRTF"), QStringLiteral("TestAktiv"),  QStringLiteral("Markiert"),
};

// Shown in a text box.
constexpr bool IstTextfeld(int feld) {
    return feld >= Kartenfeld::Quelle && feld < Kartenfeld::BegriffRTF;
}
// The term or the definition, shown in a rich-text control.
constexpr bool IstRichtext(int feld) {
    return feld == Kartenfeld::BegriffRTF || feld == Kartenfeld::DefinitionRTF;
}
// A yes/no field, shown in a check box.
constexpr bool IstKontrollkaestchen(int feld) {
    return feld == Kartenfeld::TestAktiv || feld == Kartenfeld::Markiert;
}

// The plain-text twin of a rich-text field: "BegriffRTF" gives "Begriff".
inline QString KlartextFeld(const QString& rtfFeld) {
    return rtfFeld.left(rtfFeld.size() - 3);
}
