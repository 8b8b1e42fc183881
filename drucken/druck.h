#pragma once

// The print module: the page and cell loop of a print run, the report
// objects with placeholders and word wrap, and rich-text printing. Its state
// lives in one Druck per run (or test sheet).

#include "drucken/druckquelle.h"
#include "drucken/fehlerorte.h"
#include "drucken/report.h"
#include "plattform/drucker.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QSet>
#include <QString>

#include <array>
#include <vector>

// A format entry of rich-text printing; 255 in font or size means unset.
struct Formateintrag {
    int schrift = 0;
    int groesse = 0;
    int hoch = 0; // half points, positive raises
    int farbe = 0;
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
};
constexpr int kUngesetzt = 255;

struct Textstueck {
    int format = 0;
    QString text;
    int breite = 0;
    bool absatzEnde = false;
};

struct Druckauftrag {
    int erster = 1; // tree entries, 1-based
    int letzter = 0;
    bool nurMarkierte = false;
    bool auchLeere = true;
    int seitenGesamt = 1;
    // A run that starts in the middle of a longer one (the preview lays out
    // sheet by sheet): the number of its first sheet, the entry printed last
    // before it (0: none), and how many sheets it prints (0: all).
    int ersteSeite = 1;
    int zuvor = 0;
    int blaetter = 0;
};

struct Druck {
    Druck(Reportdefinition& report, Drucker& drucker, Druckquelle& quelle, Druckprogramm programm,
          Druckrueckmeldung* rueckmeldung = nullptr);

    Reportdefinition& report; // objects may change it while printing
    Zellenmasse zellen;
    Drucker& drucker;
    Druckquelle& quelle;
    Druckprogramm programm;
    Druckrueckmeldung* rueckmeldung;

    int erster = 1;
    int letzter = 0;
    int aktuell = 1; // the next entry to look at
    bool nurMarkierte = false;
    bool auchLeere = true;
    int seite = 1;
    int seitenGesamt = 1;
    QDate heute; // asked once per run
    int zeile = 0;
    int spalte = 0;

    int ursprungX = 0;
    int ursprungY = 0;
    int verschiebung = 0; // grows negative as empty objects give their height back
    int objekt = -1;      // index of the object being printed
    int zeilenVersatz = 0;

    std::array<QString, 16> schriften;
    QSet<QString> abgelehnteSchriften; // font names the printer refused
    std::vector<Formateintrag> formate;
    std::vector<Textstueck> stuecke;

    QElapsedTimer ereignisse; // since pending events last ran

    // The picture printed last, kept for the next cell that shows it.
    QString bildPfad;
    QImage bild;

    const QString& Ort(Prozedur p) const { return Fehlerort(programm, p); }
    Reportobjekt& Objekt() { return report.objekte[size_t(objekt)]; }
    const Reportobjekt& Objekt() const { return report.objekte[size_t(objekt)]; }
};

// Sheets a run of entries needs: the entries over the cells per sheet,
// rounded up; one sheet when the report has no cells.
int SeitenGesamt(int erster, int letzter, const Zellenmasse& zellen);

// One print run of merkwerk over the entries of the order. Afterwards
// d.aktuell is the first entry the run did not look at.
void KartenDrucken(Druck& d, const Druckauftrag& auftrag);
// The designer's test sheet: every cell shows the same objects.
void TestseiteDrucken(Druck& d);

void DruckBeginnen(Druck& d);
void DruckBeenden(Druck& d);
void SeiteBeginnen(Druck& d);
// The objects of one placement: those of every cell for the card of the
// entry, or those printed once per sheet.
void ObjekteDrucken(Druck& d, Objektplatz platz, int eintrag);
void ObjektUrsprung(Druck& d);
void TrennlinienDrucken(Druck& d);

// Report objects; each prints d.Objekt() at the current origin.
void FeldObjektDrucken(Druck& d);
void TextObjektDrucken(Druck& d, int eintrag);
void KombiObjektDrucken(Druck& d, int eintrag);
void GrafikObjektDrucken(Druck& d);
void RahmenObjektDrucken(Druck& d);

QString PlatzhalterErsetzen(Druck& d, const QString& text, int eintrag);
void TextUmbrechen(Druck& d, const QString& text);
bool ZeileDrucken(Druck& d, const QString& zeile);
// The object's box is full: the line that does not fit is left out.
void Abschneiden(Druck& d);
bool HoeheVariabel(const Druck& d, int versatz);
// The object prints nothing: with its flag set it gives its height back.
void LeerIgnorieren(Druck& d);

// Rich text.
void RTFDrucken(Druck& d, const QString& klartext, const QByteArray& formatkette);
void FormatcodesLesen(Druck& d, QByteArrayView codes, Formateintrag& eintrag);
void DruckenDoRTFSet(Druck& d, Formateintrag& eintrag);
void DruckenDoRTFSet1(Druck& d, const Formateintrag& eintrag);
void DruckenDoRTFSet2(Druck& d, const Formateintrag& eintrag);
bool RTFZeileUmbrechen(Druck& d, int erstes, int letztes);
bool RTFZeileDrucken(Druck& d, int erstes, int letztes, int hoechstes);
