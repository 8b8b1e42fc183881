#pragma once

#include <QString>

// Where the card program hands a failure to the error handler: the number of
// its module, an underscore and the number of the procedure. One table for
// every library of the program, so that each code is given once and a new
// one is seen beside the others. The print engine's codes are in
// drucken/fehlerorte.h.
namespace Orte {
// Rich-text codec
inline const QString RTFZerlegen = QStringLiteral("1_25");
// Card file, card fields and card commands
inline const QString KarteiOeffnen = QStringLiteral("2_42");
inline const QString KarteiSchliessen = QStringLiteral("2_43");
inline const QString AlsStandardFestlegen = QStringLiteral("2_44");
inline const QString RichtextLaden = QStringLiteral("2_48");
inline const QString KarteAnzeigen = QStringLiteral("2_49");
inline const QString FeldSpeichern = QStringLiteral("2_50");
inline const QString KarteNeu = QStringLiteral("2_52");
inline const QString KarteKopieren = QStringLiteral("2_53");
inline const QString KarteLoeschen = QStringLiteral("2_55");
// Card file export and reorganisation
inline const QString KarteiExportieren = QStringLiteral("2_63");
inline const QString ExportGrafik = QStringLiteral("2_64");
inline const QString Reorganisation = QStringLiteral("7_232");
// Tree storage: reading and writing the three texts, and the window's
// steps around them when a card file opens or closes
inline const QString BaumLaden = QStringLiteral("3_138");
inline const QString BaumSichern = QStringLiteral("3_139");
inline const QString BaumEinlesen = QStringLiteral("3_139");
inline const QString BaumZurueckschreiben = QStringLiteral("3_140");
// Search and replace
inline const QString Suchbedingung = QStringLiteral("4_141");
inline const QString Ersatzwert = QStringLiteral("4_142");
inline const QString FeldErsetzen = QStringLiteral("4_143");
inline const QString Suchlauf = QStringLiteral("4_144");
// Tree list
inline const QString EintragBegriff = QStringLiteral("5_153");
inline const QString ErsatzkarteAnlegen = QStringLiteral("5_155");
inline const QString AnzahlEbenenOeffnen = QStringLiteral("5_156");
// RTF export
inline const QString RtfExportieren = QStringLiteral("6_162");
inline const QString RtfVorbereiten = QStringLiteral("6_163");
inline const QString RtfKarteSchreiben = QStringLiteral("6_164");
inline const QString RtfDatei = QStringLiteral("6_165");
inline const QString RtfGrafik = QStringLiteral("6_166");
// Pictures
inline const QString Grafik = QStringLiteral("6_170");
inline const QString BildAnzeigen = QStringLiteral("6_171");
// Main window commands and test mode
inline const QString Befehl = QStringLiteral("7_175");
inline const QString TestZiehen = QStringLiteral("7_238");
inline const QString TestBewerten = QStringLiteral("0_4");
inline const QString TestFilter = QStringLiteral("7_239");
inline const QString Lernstand = QStringLiteral("7_240");
// Formatting commands
inline const QString Formatbefehl = QStringLiteral("7_226");
inline const QString Schriftgroesse = QStringLiteral("7_229");
inline const QString Schriftfarbe = QStringLiteral("7_222");
// Font panel
inline const QString SchriftPanelOeffnen = QStringLiteral("2_68");
inline const QString SchriftpanelKnopf = QStringLiteral("0_12");
// Search dialog
inline const QString SuchenOeffnen = QStringLiteral("8_254");
} // namespace Orte
