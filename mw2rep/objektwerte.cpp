/*
 * Turns the object panel's typed entries into values of the current report object. Each check
 * reads the text, rounds or truncates it, and checks it against a range. It then either stores the
 * value or writes the stored value back into the text passed by reference, so the caller's box
 * shows the outcome. Ranges come from the object's area: the cell's inner size for every-cell
 * objects, the sheet's size for once-per-sheet ones. Position and size changes end in
 * ObjekteAnzeigen, content changes in AuswahlmenueAufbauen.
 */
#include "objektwerte.h"

#include "ansicht.h"
#include "gemeinsam/dienste.h"
#include "plattform/dialoge.h"
#include "wertpruefen.h"

#include <cmath>
#include <limits>

namespace {

// Floors and then clamps to the int range, so huge input saturates instead of overflowing the
// cast: -2.5 gives -3 and 3e10 gives INT_MAX. A NaN fails the first test and gives INT_MIN.
int Ganzzahl(double wert) {
    const double f = std::floor(wert);
    if (!(f >= -2147483648.0)) return std::numeric_limits<int>::min();
    if (f > 2147483647.0) return std::numeric_limits<int>::max();
    return int(f);
}

} // namespace

// Built once on first use and shared by every caller; the order here is the order of the list.
const QStringList& Feldliste() {
    static const QStringList liste = {
        QStringLiteral("Begriff"),      QStringLiteral("BegriffRTF"),
        QStringLiteral("Definition"),   QStringLiteral("DefinitionRTF"),
        QStringLiteral("Quelle"),       QStringLiteral("Siehe"),
        QStringLiteral("Grafik"),       QStringLiteral("DatumErfasst"),
        QStringLiteral("Laufnummer"),   QStringLiteral("Markiert"),
        QStringLiteral("TestStufe"),    QStringLiteral("TestAktiv"),
        QStringLiteral("TestDatum"),    QStringLiteral("TestAnzahl"),
        QStringLiteral("TestRichtige"), QStringLiteral("TestFalsche"),
        QStringLiteral("TestQuote"),
    };
    return liste;
}

// Each bound keeps the object inside its area. For example, in an area 9000 twips wide with an
// object 2000 wide, case 0 allows a left edge of 0 to 7000. The default also serves any j other
// than 0 to 2.
Bereichsgrenzen ObjektMassBereich(const Designer& d, int j) {
    const Reportobjekt& o = d.Objekt(d.aktuell);
    const bool seite = ProSeite(o);
    const qint64 breite = seite ? d.Wert(Seite::Breite) : d.zellen.innenBreite;
    const qint64 hoehe = seite ? d.Wert(Seite::Hoehe) : d.zellen.innenHoehe;
    switch (j) {
    case 0:
        return {0, breite - o.wert[Obj::Breite]};
    case 1:
        return {0, hoehe - o.wert[Obj::Hoehe]};
    case 2:
        return {0, breite - o.wert[Obj::Links]};
    default:
        return {0, hoehe - o.wert[Obj::Oben]};
    }
}

// The text is replaced by its rounded form before the range check, so the box shows the normalised
// number either way.
bool ObjektMassVerlassen(Designer& d, int j, QString& text, QString& zuletzt) {
    const double zahl = MassRunden(DezimalLesen(text), d.einheit);
    text = ZahlText(zahl);
    const Bereichsgrenzen b = ObjektMassBereich(d, j);
    const Wertpruefung w =
        WertPruefen(TwipsVon(zahl, d.einheit), b.minimum, b.maximum, true, d.einheit);
    Reportobjekt& o = d.Aktuell();
    // Refused: the box goes back to the stored value in the display unit, and nothing changes.
    if (!w.akzeptiert) {
        text = EinheitText(o.wert[size_t(j)], d.einheit);
        return false;
    }
    // A box left unchanged stores nothing and returns false, so no redraw or history step follows.
    if (text == zuletzt) return false;
    zuletzt = text;
    o.wert[size_t(j)] = w.wert;
    ObjekteAnzeigen(d);
    return true;
}

// Each axis is checked on its own, with the sums in qint64 so that two large ints cannot overflow.
// For example, in an area 11000 wide, left 8000 plus width 4000 is 12000 and sticks out, so left
// becomes 2750 and width 5500.
void ObjekteEinpassen(Designer& d) {
    for (Reportobjekt& o : d.report.objekte) {
        const bool seite = ProSeite(o);
        const qint64 breite = seite ? d.Wert(Seite::Breite) : d.zellen.innenBreite;
        const qint64 hoehe = seite ? d.Wert(Seite::Hoehe) : d.zellen.innenHoehe;
        if (qint64(o.wert[Obj::Links]) + o.wert[Obj::Breite] > breite) {
            o.wert[Obj::Links] = Ganzzahl(double(breite) / 4);
            o.wert[Obj::Breite] = Ganzzahl(double(breite) / 2);
        }
        if (qint64(o.wert[Obj::Oben]) + o.wert[Obj::Hoehe] > hoehe) {
            o.wert[Obj::Oben] = Ganzzahl(double(hoehe) / 4);
            o.wert[Obj::Hoehe] = Ganzzahl(double(hoehe) / 2);
        }
    }
}

QString GroessenHinweis(const Designer& d) {
    const Reportobjekt& o = d.Objekt(d.aktuell);
    const bool seite = ProSeite(o);
    const qint64 breite = seite ? d.Wert(Seite::Breite) : d.zellen.innenBreite;
    const qint64 hoehe = seite ? d.Wert(Seite::Hoehe) : d.zellen.innenHoehe;
    return QStringLiteral("Max. Objektbreite: ") + EinheitText(breite, d.einheit) +
           QLatin1Char('\n') + QStringLiteral("Max. Objekthöhe: ") + EinheitText(hoehe, d.einheit);
}

// Picture objects take 0 to 400, all others 50 to 200: 250 is stored for a picture but refused for
// a text object. A refusal shows a message and puts the old value back in the box.
void ProzentVerlassen(Designer& d, int art, QString& text) {
    const int v = Ganzzahl(DezimalLesen(text));
    const bool grafik = art == Grafikobjekt;
    const bool gueltig = grafik ? (v >= 0 && v <= 400) : (v >= 50 && v <= 200);
    Reportobjekt& o = d.Aktuell();
    if (!gueltig) {
        dienste().dialoge->Meldung(
            grafik ? QStringLiteral("Wert nur zwischen 0 und 400 möglich!")
                   : QStringLiteral("Zeilenhöhe nur von 50% bis 200% möglich!"));
        text = QString::number(o.wert[Obj::Prozent]);
        return;
    }
    o.wert[Obj::Prozent] = v;
    text = QString::number(v);
}

// A negative count is reported and replaced by 0. A positive count needs a yes to the question,
// and a no also stores 0. Zero is stored without asking. Only these resets give a text to show.
std::optional<QString> ZeichenanzahlAendern(Designer& d, const QString& text) {
    int n = Ganzzahl(DezimalLesen(text));
    std::optional<QString> anzeigen;
    if (n < 0) {
        dienste().dialoge->Meldung(QStringLiteral("Negative Anzahl von Zeichen nicht möglich"));
        anzeigen = QStringLiteral("0");
        n = 0;
    } else if (n > 0 && !dienste().dialoge->Frage(QStringLiteral(
                            "Wollen Sie die Anzahl druckbaren Zeichen wirklich reduzieren?"))) {
        anzeigen = QStringLiteral("0");
        n = 0;
    }
    d.Aktuell().wert[Obj::Zusatz] = n;
    return anzeigen;
}

// "*G*" is kept exactly; every other path is compared in lower case.
QString GrafikInhalt(const QString& text) {
    const QString pfad = text.trimmed();
    return pfad == QStringLiteral("*G*") ? pfad : pfad.toLower();
}

void GrafikSetzen(Designer& d, const QString& text) {
    Reportobjekt& o = d.Aktuell();
    o.inhalt = GrafikInhalt(text);
    o.wert[Obj::Zusatz] = 1;
    AuswahlmenueAufbauen(d);
}

void InhaltSetzen(Designer& d, const QString& inhalt) {
    d.Aktuell().inhalt = inhalt;
    AuswahlmenueAufbauen(d);
}

// Returns true only on an actual change. Only a switch to every cell fits and redraws the objects
// here.
bool PlatzierungSetzen(Designer& d, bool proSeite) {
    Reportobjekt& o = d.Aktuell();
    const int neu = proSeite ? EinmalJeBlatt : InJederZelle;
    if (o.wert[Obj::Platzierung] == neu) return false;
    o.wert[Obj::Platzierung] = neu;
    if (!proSeite) {
        ObjekteEinpassen(d);
        ObjekteAnzeigen(d);
    }
    return true;
}

bool SchriftErlaubt(const Designer& d) {
    const Reportobjekt& o = d.Objekt(d.aktuell);
    const int art = o.wert[Obj::Art];
    if (art == Grafikobjekt || art == Rahmenobjekt) {
        dienste().dialoge->Meldung(
            QStringLiteral("Diesem Objekt kann keine Schriftart zugewiesen werden!"));
        return false;
    }
    // The test is a substring match, so content holding "RTF" anywhere is refused, which includes
    // BegriffRTF and DefinitionRTF.
    if ((art == Feldobjekt || art == Textobjekt) && o.inhalt.contains(QStringLiteral("RTF"))) {
        dienste().dialoge->Meldung(
            QStringLiteral("RTF-Formatfeldern können keine Schirftart zugewiesen werden!"));
        return false;
    }
    return true;
}
