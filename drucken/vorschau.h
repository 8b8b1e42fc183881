#pragma once

// The print preview without widgets: a printer that keeps the drawings of a
// sheet instead of printing them, and the sheets of a run laid out one at a
// time by the print engine, when they are looked at.

#include "drucken/druck.h"
#include "drucken/druckquelle.h"
#include "drucken/report.h"
#include "plattform/drucker.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <list>
#include <memory>
#include <vector>

// One drawing with the font and colour it had; positions in twips of the
// printable area.
struct Vorschaueintrag {
    enum class Art { Text, Linie, Rechteck, Bild };
    Art art = Art::Text;
    int x = 0;
    int y = 0;
    int breite = 0; // texts: measured width; lines: dx; boxes and pictures: width
    int hoehe = 0;  // lines: dy
    QString text;
    QString schrift;
    double groesse = 0;
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    QColor farbe;
    bool gefuellt = false;
    QImage bild;
    QRectF quelle; // pictures: the part drawn, in picture pixels
};

struct Vorschaublatt {
    std::vector<Vorschaueintrag> zeichnungen;
    // Boxes whose text lost lines, marked in the preview only.
    std::vector<QRect> abgeschnitten;
};

// The preview's printer: it measures through the printer the run would go
// to, so lines break as they would on paper, and keeps what would be drawn.
class Vorschaudrucker : public Drucker {
  public:
    explicit Vorschaudrucker(Drucker& messung) : m_messung(messung) {}

    // The sheets drawn so far; a drawing after SeiteBeenden starts a new one.
    std::vector<Vorschaublatt> blaetter;

    void PositionSetzen(int x, int y) override;
    int X() const override { return m_x; }
    int Y() const override { return m_y; }
    void Schriftname(const QString& name) override;
    void Schriftgroesse(double punkte) override;
    void Fett(bool an) override;
    void Kursiv(bool an) override;
    void Unterstrichen(bool an) override;
    void Textfarbe(const QColor& farbe) override { m_farbe = farbe; }
    void Text(const QString& text) override;
    int TextBreite(const QString& text) override { return m_messung.TextBreite(text); }
    double Oberlaenge() override { return m_messung.Oberlaenge(); }
    int PixelJeZoll() const override { return m_messung.PixelJeZoll(); }
    void Linie(int dx, int dy) override;
    void Rechteck(int breite, int hoehe, bool gefuellt, const QColor& farbe) override;
    void Bild(const QImage& bild, const QRectF& quelle, const QRect& ziel) override;
    void ZeichenmodusKopieren() override {}
    void SeiteBeenden() override { m_seiteOffen = false; }
    void DokumentBeenden() override { m_seiteOffen = false; }
    QStringList Schriften() const override { return m_messung.Schriften(); }
    void Abgeschnitten(const QRect& feld) override { Blatt().abgeschnitten.push_back(feld); }

  private:
    Vorschaueintrag Neu(Vorschaueintrag::Art art) const;
    Vorschaublatt& Blatt();

    Drucker& m_messung;
    int m_x = 0;
    int m_y = 0;
    QString m_schrift;
    double m_groesse = 0;
    bool m_fett = false;
    bool m_kursiv = false;
    bool m_unterstrichen = false;
    QColor m_farbe{Qt::black};
    bool m_seiteOffen = false;
};

// Draws a kept sheet on a printer (the preview window's picture of it).
// A value the printer refuses leaves that drawing out.
void BlattZeichnen(const Vorschaublatt& blatt, Drucker& ziel);

// The sheets of one print run of merkwerk, or of the designer's test
// sheet. A sheet is laid out when it is asked for; the runs before it are
// only known by where each sheet starts, and a few sheets stay at hand for
// paging back and forth.
class Vorschau {
  public:
    Vorschau(const Reportdefinition& report, Drucker& messung, Druckquelle& quelle,
             Druckprogramm programm, const Druckauftrag& auftrag);
    // The designer's test sheet.
    Vorschau(const Reportdefinition& report, Drucker& messung, Druckquelle& quelle,
             Druckprogramm programm);

    // The sheets of the run as far as known: the count the print run
    // announces, fewer once the run was seen to end earlier.
    int Seitenzahl() const { return m_seiten; }
    // Sheet 1..Seitenzahl(); laying it out may lower Seitenzahl(), and then
    // the last sheet comes back. Null when the run has no sheet.
    const Vorschaublatt* Blatt(int seite);

    static constexpr size_t kBlaetterBehalten = 8;

  private:
    // Where a sheet starts in the run, with the report as the objects
    // before it left it.
    struct Anfang {
        int eintrag = 0;
        int zuvor = 0;
        std::shared_ptr<const Reportdefinition> report;
    };

    bool Auslegen(int seite, Vorschaublatt& blatt);

    Drucker& m_messung;
    Druckquelle& m_quelle;
    Druckprogramm m_programm;
    Druckauftrag m_auftrag;
    bool m_testseite = false;
    int m_seiten = 0;
    bool m_endeBekannt = false;
    std::vector<Anfang> m_anfaenge;                      // m_anfaenge[i]: sheet i + 1
    std::list<std::pair<int, Vorschaublatt>> m_behalten; // most recent first
};
