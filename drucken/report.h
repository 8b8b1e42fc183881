#pragma once

// Report definitions: the page settings and object list of one report, its
// text form and file, and the cell geometry derived from it.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <vector>

// The two window programs read report files by slightly different rules and
// name their error locations differently.
enum class Druckprogramm { Merkwerk, Reportgenerator };

// Positions in the page line.
namespace Seite {
enum : int {
    Breite,
    Hoehe,
    RandLinks,
    RandOben,
    RandRechts,
    RandUnten,
    AusgleichX,
    AusgleichY,
    Zeilen,
    Spalten,
    InnenLinks,
    InnenOben,
    InnenRechts,
    InnenUnten,
    Trennlinien,
    Rueckseite,
    Anzahl
};
}

// Positions of the numbers in an object line.
namespace Obj {
enum : int {
    Links,
    Oben,
    Breite,
    Hoehe,
    Platzierung,
    LeerIgnorieren,
    VariableHoehe,
    Art,
    Ausrichtung,
    Prozent,
    Groesse,
    Fett,
    Kursiv,
    Unterstrichen,
    Hoch,
    Farbe,
    Zusatz,
    Anzahl
};
}

enum Objektart : int {
    Feldobjekt = 0,
    Textobjekt = 1,
    Kombiobjekt = 2,
    Grafikobjekt = 3,
    Rahmenobjekt = 4,
};

// Where an object prints (its number Obj::Platzierung): in every cell, with
// the card of the cell, or once per sheet.
enum Objektplatz : int {
    InJederZelle = 0,
    EinmalJeBlatt = 1,
};

using Seiteneinstellung = std::array<int, Seite::Anzahl>;

struct Reportobjekt {
    std::array<int, Obj::Anzahl> wert;
    QString schrift;
    QString inhalt;
    Reportobjekt() { wert.fill(-1); }
    bool operator==(const Reportobjekt&) const = default;
};

struct Reportdefinition {
    QString name;
    Seiteneinstellung seite;
    std::vector<Reportobjekt> objekte; // print order
    Reportdefinition() { seite.fill(-1); }
    int LetztesObjekt() const { return static_cast<int>(objekte.size()) - 1; }
    bool operator==(const Reportdefinition&) const = default;
};

// Page flags and the object flags 5 and 6 are on only when they hold 1.
inline bool FlagAn(int wert) {
    return wert == 1;
}

struct Zellenmasse {
    int breite = 0;
    int innenBreite = 0;
    int hoehe = 0;
    int innenHoehe = 0;
    int jeSeite = 0;
};

struct ReportDatei {
    bool gueltig = false;
    QString name;
    QString text; // every line after the second, each followed by CR LF
};

struct ReportLesung {
    Reportdefinition definition; // without name
    int letztesObjekt = -1;
    bool seitenzeile = false;
    bool objektzeile = false;
};

constexpr int kMaxObjekte = 50;

// Reads a report file. Missing file, wrong first line or too few lines make
// it invalid; file system errors go to the error handler.
ReportDatei ReportDateiLesen(const QString& pfad, Druckprogramm programm);
// The same on the bytes of a file already read.
ReportDatei ReportDateiZerlegen(const QByteArray& inhalt, Druckprogramm programm);

ReportLesung ReportLesen(QString text);
QString ReportText(const Reportdefinition& definition);

// Writes "Merkwerk", the name and the report text, Windows-1252, CR LF after
// every line; true when the file was written.
bool ReportDateiSchreiben(const Reportdefinition& definition, const QString& ordner,
                          const QString& dateiname, Druckprogramm programm);

QString NeuerReportText();

// Cuts the first line (up to CR LF) off the text and returns it.
QString ZeileAbtrennen(QString& text);

Zellenmasse ZellenBerechnen(const Seiteneinstellung& seite);

// The leading decimal number of a text ("." as decimal point), rounded to
// the nearest integer with halves to the even neighbour; 0 when there is
// none; held to the 32-bit range.
int ZahlLesen(QStringView text);

// zaehler / nenner rounded to the nearest integer, halves to even; nenner > 0.
qint64 RundenGerade(qint64 zaehler, qint64 nenner);
