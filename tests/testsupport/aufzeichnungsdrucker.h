#pragma once

#include "plattform/drucker.h"

#include <functional>
#include <vector>

// A printer that records every drawing with the font and position it had,
// with fixed metrics so that layout tests can check exact twips:
// a character is size x 10 twips wide (size x 12 in bold), the ascent is
// size x 16 twips, given in device pixels of `dpi`.
class Aufzeichnungsdrucker : public Drucker {
  public:
    enum class Art { Text, Linie, Rechteck, Bild, SeiteEnde, DokumentEnde };

    struct Eintrag {
        Art art = Art::Text;
        int seite = 0; // 1-based sheet of the document
        int x = 0;
        int y = 0;
        int breite = 0; // lines: dx; rectangles and pictures: width
        int hoehe = 0;  // lines: dy
        QString text;
        QString schrift;
        double groesse = 0;
        bool fett = false;
        bool kursiv = false;
        bool unterstrichen = false;
        QColor farbe;
        bool gefuellt = false;
        QRectF quelle; // pictures: the part drawn, in picture pixels
        QSize bildgroesse;
    };

    std::vector<Eintrag> eintraege;
    QStringList schriften{QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                          QStringLiteral("Courier New")};
    int dpi = 720;
    // Called before an operation is recorded; may throw Fehler to play a
    // failing printer.
    std::function<void(const Eintrag&)> stoerung;

    // Drawings only (texts, lines, rectangles, pictures), optionally of one
    // sheet; the sheet-starting blank of every sheet is left out.
    std::vector<Eintrag> Zeichnungen(int seite = 0) const;
    std::vector<Eintrag> Texte(int seite = 0) const;
    int Seitenzahl() const { return m_seiten; }
    int Dokumente() const { return m_dokumente; }

    void PositionSetzen(int x, int y) override;
    int X() const override { return m_x; }
    int Y() const override { return m_y; }
    void Schriftname(const QString& name) override;
    void Schriftgroesse(double punkte) override;
    void Fett(bool an) override { m_fett = an; }
    void Kursiv(bool an) override { m_kursiv = an; }
    void Unterstrichen(bool an) override { m_unterstrichen = an; }
    void Textfarbe(const QColor& farbe) override { m_farbe = farbe; }
    void Text(const QString& text) override;
    int TextBreite(const QString& text) override;
    double Oberlaenge() override { return m_groesse * 16 * dpi / 1440.0; }
    int PixelJeZoll() const override { return dpi; }
    void Linie(int dx, int dy) override;
    void Rechteck(int breite, int hoehe, bool gefuellt, const QColor& farbe) override;
    void Bild(const QImage& bild, const QRectF& quelle, const QRect& ziel) override;
    void ZeichenmodusKopieren() override {}
    void SeiteBeenden() override;
    void DokumentBeenden() override;
    QStringList Schriften() const override { return schriften; }

    QString schrift() const { return m_schrift; }
    double groesse() const { return m_groesse; }

  private:
    Eintrag Neu(Art art) const;
    void Aufnehmen(Eintrag e);

    int m_x = 0;
    int m_y = 0;
    QString m_schrift = QStringLiteral("Arial");
    double m_groesse = 10;
    bool m_fett = false;
    bool m_kursiv = false;
    bool m_unterstrichen = false;
    QColor m_farbe{Qt::black};
    int m_seiten = 0;
    bool m_seiteOffen = false;
    bool m_dokumentOffen = false;
    int m_dokumente = 0;
};
