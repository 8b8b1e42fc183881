#pragma once

#include <QString>
#include <array>

// The fixed list by which the program addresses card fields. Indexes 0 to 10
// are also the numbers of the card's text boxes, 11 and 12 those of the
// rich-text fields plus 11, 13 and 14 those of the check boxes plus 13.
inline const std::array<QString, 15> Feldnamen = {
    QStringLiteral("Quelle"),        QStringLiteral("Siehe"),      QStringLiteral("Grafik"),
    QStringLiteral("DatumErfasst"),  QStringLiteral("Laufnummer"), QStringLiteral("Teststufe"),
    QStringLiteral("TestDatum"),     QStringLiteral("TestAnzahl"), QStringLiteral("TestRichtige"),
    QStringLiteral("TestFalsche"),   QStringLiteral("TestQuote"),  QStringLiteral("BegriffRTF"),
    QStringLiteral("DefinitionRTF"), QStringLiteral("TestAktiv"),  QStringLiteral("Markiert"),
};

// The plain-text twin of a rich-text field: "BegriffRTF" gives "Begriff".
inline QString KlartextFeld(const QString& rtfFeld) {
    return rtfFeld.left(rtfFeld.size() - 3);
}
