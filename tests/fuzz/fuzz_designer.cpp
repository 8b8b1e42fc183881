// A report file as the designer opens it, then entries and commands taken
// from the rest of the input. Besides crashes and sanitizer findings it
// checks what must always hold: one object at least and 50 at most, a
// current object among them, a label per object, no more cells than the
// panel allows, accepted page values inside their range, and a report text
// that reads back as the same report.

#include "drucken/report.h"
#include "gemeinsam/dienste.h"
#include "mw2rep/ansicht.h"
#include "mw2rep/auswahl.h"
#include "mw2rep/objektbefehle.h"
#include "mw2rep/objektwerte.h"
#include "mw2rep/seitenwerte.h"
#include "plattform/dialoge.h"
#include "plattform/fehler.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct Leser {
    const uint8_t* p;
    const uint8_t* ende;
    bool leer() const { return p >= ende; }
    int Byte() { return leer() ? 0 : *p++; }
    int Zahl() { // a small signed number
        const int a = Byte();
        const int b = Byte();
        return int(int16_t(uint16_t(a << 8 | b)));
    }
    QString Text() { // up to 12 characters of entry text
        const int n = Byte() % 13;
        QString t;
        for (int i = 0; i < n; ++i)
            t += QLatin1Char(" -.,0123456789e+x"[Byte() % 17]);
        return t;
    }
};

// Answers every question from the input, and every message with OK.
class Antworten : public Dialoge {
  public:
    explicit Antworten(Leser& l) : m_l(l) {}
    Knopf Nachricht(const QString&, Knoepfe k, Symbol, int, const QString&) override {
        if (k == Knoepfe::OK) return Knopf::OK;
        return (m_l.Byte() & 1) ? Knopf::Ja : Knopf::Nein;
    }
    std::optional<QString> Eingabe(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }

  private:
    Leser& m_l;
};

void Pruefen(bool bedingung) {
    if (!bedingung) std::abort();
}

void Invarianten(const Designer& d) {
    const int n = d.LetztesObjekt() + 1;
    Pruefen(n >= 1 && n <= kMaxObjekte);
    Pruefen(d.aktuell >= 0 && d.aktuell < n);
    Pruefen(int(d.etiketten.size()) == n && int(d.namen.size()) == n);
    Pruefen(d.zellRahmen.size() == d.innenRahmen.size());
    Pruefen(d.zellRahmen.size() <= size_t(kMaxZeilen * kMaxSpalten));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    // The first byte says how much of the input is the report file.
    if (groesse < 1) return 0;
    const size_t datei = std::min<size_t>(daten[0] * 8, groesse - 1);
    Leser l{daten + 1 + datei, daten + groesse};
    Antworten antworten(l);
    Dienste dienste;
    dienste.dialoge = &antworten;
    dienste.beenden = [](int) { throw ProgrammBeendet{}; };
    DiensteSetzen(dienste);

    const ReportDatei rd =
        ReportDateiZerlegen(QByteArray(reinterpret_cast<const char*>(daten + 1), qsizetype(datei)),
                            Druckprogramm::Reportgenerator);
    Designer d;
    d.raster = 15;
    d.gespeicherterText = rd.gueltig ? rd.text : QString();
    AnsichtVorbereiten(d);
    Invarianten(d);

    Seitenfelder felder;
    SeitenfelderFuellen(d, felder);
    for (int schritt = 0; schritt < 64 && !l.leer(); ++schritt) {
        const int befehl = l.Byte() % 16;
        switch (befehl) {
        case 0: {
            const int i = l.Byte() % 14;
            felder.text[size_t(i)] = l.Text();
            const Seitengrenzen g = SeitenBereich(d, i);
            const int alt = d.Wert(i);
            SeitenWertPruefen(d, felder, i);
            // A value taken lies in its range, one twip aside at most.
            const int spiel = i == Seite::Zeilen || i == Seite::Spalten ? 0 : 1;
            if (d.Wert(i) != alt)
                Pruefen(d.Wert(i) >= g.minimum - spiel && d.Wert(i) <= g.maximum + spiel);
            break;
        }
        case 1: {
            const int j = l.Byte() % 4;
            QString text = l.Text();
            QString zuletzt;
            const Bereichsgrenzen g = ObjektMassBereich(d, j);
            const int alt = d.Aktuell().wert[size_t(j)];
            ObjektMassVerlassen(d, j, text, zuletzt);
            const int neu = d.Aktuell().wert[size_t(j)];
            if (neu != alt) Pruefen(neu >= g.minimum - 1 && neu <= g.maximum + 1);
            break;
        }
        case 2: {
            QString text = l.Text();
            ProzentVerlassen(d, l.Byte() % 5, text);
            break;
        }
        case 3:
            ZeichenanzahlAendern(d, l.Text());
            break;
        case 4:
            PlatzierungSetzen(d, l.Byte() & 1);
            break;
        case 5:
            ObjektAnlegen(d, (l.Byte() & 1) ? Anlegen::Neu : Anlegen::Kopie);
            break;
        case 6:
            ObjektEntfernen(d);
            break;
        case 7:
            ObjektVerschieben(d, Reihenfolge(l.Byte() % 4));
            break;
        case 8:
            ObjektartSetzen(d, l.Byte() % 6);
            break;
        case 9:
            AnsichtSetzen(d, l.Byte() % 5);
            break;
        case 10:
            d.einheit = Einheit(l.Byte() % kEinheiten);
            break;
        case 11:
            if (!d.bewegen) {
                const QPointF p(l.Zahl(), l.Zahl());
                if (AufAktuellemEtikett(d, p))
                    EtikettDruecken(d, p - d.etiketten[size_t(d.aktuell)].topLeft(),
                                    Maustaste::Links);
                else
                    LeinwandDruecken(d, p);
            } else {
                LeinwandDruecken(d, QPointF(l.Zahl(), l.Zahl()));
            }
            break;
        case 12:
            if (d.breiteAendern || d.hoeheAendern)
                EtikettBewegen(d, QPointF(l.Zahl(), l.Zahl()));
            else
                LeinwandBewegen(d, QPointF(l.Zahl(), l.Zahl()));
            break;
        case 13:
            EtikettLoslassen(d);
            break;
        case 14:
            LeinwandTaste(d, Qt::Key_Left + l.Byte() % 4);
            break;
        default:
            ObjekteEinpassen(d);
            ObjekteAnzeigen(d);
            break;
        }
        Invarianten(d);
    }
    // What the designer writes reads back as the same report.
    const ReportLesung wieder = ReportLesen(ReportText(d.report));
    Pruefen(wieder.definition.seite == d.report.seite);
    Pruefen(wieder.definition.objekte.size() == d.report.objekte.size());
    for (size_t i = 0; i < d.report.objekte.size(); ++i)
        Pruefen(wieder.definition.objekte[i].wert == d.report.objekte[i].wert);
    DiensteSetzen({});
    return 0;
}
