// The report objects on any input, against a printer with fixed metrics:
// byte 0 picks the object (field with rich text, text with placeholders,
// combination), bytes 1 and 2 its width and height; the rest is the text,
// for rich text split at the first byte 0 into plain text and Formatkette.

#include "drucken/druck.h"
#include "gemeinsam/dienste.h"
#include "plattform/codepage1252.h"
#include "plattform/dialoge.h"
#include "plattform/fehler.h"
#include "plattform/uhr.h"

#include <cstdint>

namespace {

// Answers "Ignorieren" to the quit/retry/ignore box, OK to plain messages and "Nein" to everything
// else. It never supplies an input.
class StilleDialoge : public Dialoge {
  public:
    Knopf Nachricht(const QString&, Knoepfe knoepfe, Symbol, int, const QString&) override {
        if (knoepfe == Knoepfe::BeendenWiederholenIgnorieren) return Knopf::Ignorieren;
        return knoepfe == Knoepfe::OK ? Knopf::OK : Knopf::Nein;
    }
    std::optional<QString> Eingabe(const QString&, const QString&, const QString&) override {
        return {};
    }
};

class StilleUhr : public Uhr {
  public:
    // Each call moves one second on, so any wait that watches the clock comes to an end.
    qint64 Sekunden() override { return ++m_s; }
    void EreignisseVerarbeiten() override {}

  private:
    qint64 m_s = 0;
};

// Characters are size x 10 twips wide; only Arial is known.
class Messdrucker : public Drucker {
  public:
    int x = 0, y = 0;
    double groesse = 10;
    void PositionSetzen(int nx, int ny) override { x = nx, y = ny; }
    int X() const override { return x; }
    int Y() const override { return y; }
    void Schriftname(const QString& name) override {
        // Any font other than Arial throws error 380, so a report naming another font takes the
        // error path.
        if (name != QStringLiteral("Arial"))
            throw Fehler{380, QStringLiteral("Ungültiger Eigenschaftswert")};
    }
    void Schriftgroesse(double p) override {
        // "!(p > 0)" also rejects NaN, besides zero, negative sizes and sizes above 2048.
        if (!(p > 0) || p > 2048) throw Fehler{380, QStringLiteral("Ungültiger Eigenschaftswert")};
        groesse = p;
    }
    void Fett(bool) override {}
    void Kursiv(bool) override {}
    void Unterstrichen(bool) override {}
    void Textfarbe(const QColor&) override {}
    void Text(const QString& t) override { x += TextBreite(t); }
    int TextBreite(const QString& t) override { return int(t.size() * groesse * 10); }
    double Oberlaenge() override { return groesse * 8; }
    int PixelJeZoll() const override { return 720; }
    void Linie(int, int) override {}
    void Rechteck(int, int, bool, const QColor&) override {}
    void Bild(const QImage&, const QRectF&, const QRect&) override {}
    void ZeichenmodusKopieren() override {}
    void SeiteBeenden() override {}
    void DokumentBeenden() override {}
    QStringList Schriften() const override { return {QStringLiteral("Arial")}; }
};

// Every field returns the same text except "Unbekannt", which throws 3265. Formatkette returns
// kette whatever name is asked for.
class Quelle : public Druckquelle {
  public:
    QString text;
    QByteArray kette;
    bool KarteSuchen(int) override { return true; }
    std::optional<QString> Feld(const QString& name) override {
        if (name == QStringLiteral("Unbekannt"))
            throw Fehler{3265, QStringLiteral("nicht gefunden")};
        return text;
    }
    QByteArray Formatkette(const QString&) override { return kette; }
    bool Markiert() override { return true; }
    QStringList Feldnamen() override {
        return {QStringLiteral("Begriff"), QStringLiteral("Quelle")};
    }
    QString BaumZeile(int) override { return text; }
    QString BaumPfad(int) override { return text; }
    QString Grafikordner() override { return {}; }
    void KarteMerken() override {}
    void KarteWiederherstellen() override {}
};

StilleDialoge g_dialoge;
StilleUhr g_uhr;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    // Three header bytes are needed (object kind, width, height) before the text begins.
    if (groesse < 3) return 0;
    Dienste dienste;
    dienste.dialoge = &g_dialoge;
    dienste.uhr = &g_uhr;
    DiensteSetzen(dienste);

    // 0 is a field with rich text, 1 is a text object and 2 is a combination.
    const int art = daten[0] % 3;
    const QByteArray rest(reinterpret_cast<const char*>(daten + 3), qsizetype(groesse - 3));
    Quelle quelle;
    QString inhalt;
    int objektart = Feldobjekt;
    if (art == 0) {
        // The rest "ab\0XY" gives the plain text "ab" and the Formatkette "XY". Without a zero
        // byte the whole rest is plain text and the Formatkette stays empty.
        const qsizetype null = rest.indexOf('\0');
        quelle.text = cp1252::Dekodieren(null < 0 ? rest : rest.left(null));
        quelle.kette = null < 0 ? QByteArray() : rest.mid(null + 1);
        inhalt = QStringLiteral("BegriffRTF");
    } else {
        // Semicolons, CR and LF are removed from the content, and the same cleaned text is what
        // the source returns as its field value.
        inhalt = cp1252::Dekodieren(rest)
                     .remove(QLatin1Char(';'))
                     .remove(QLatin1Char('\r'))
                     .remove(QLatin1Char('\n'));
        quelle.text = inhalt;
        objektart = art == 1 ? Textobjekt : Kombiobjekt;
    }
    Reportdefinition report =
        ReportLesen(QStringLiteral("11905;16837;0;0;0;0;0;0;1;1;0;0;0;0;0;0;")).definition;
    Reportobjekt o;
    o.wert.fill(0);
    // A size byte times 40 gives up to 255*40 = 10200 twips. The lowest bit of the height byte
    // also switches the variable height on or off.
    o.wert[Obj::Breite] = daten[1] * 40;
    o.wert[Obj::Hoehe] = daten[2] * 40;
    o.wert[Obj::Art] = objektart;
    o.wert[Obj::Prozent] = 120;
    o.wert[Obj::Groesse] = 10;
    o.wert[Obj::VariableHoehe] = daten[2] % 2;
    o.schrift = QStringLiteral("Arial");
    o.inhalt = inhalt;
    report.objekte.push_back(o);

    Messdrucker drucker;
    Druck d(report, drucker, quelle, Druckprogramm::Merkwerk);
    // One pass prints the single object into every cell.
    ObjekteDrucken(d, InJederZelle, 1);
    return 0;
}
