#pragma once

// What the print benchmarks share: a silent dialog service, a recording
// printer that notes what the engine draws with the real printer's metrics,
// the bare QPainter loop that draws the same, and the clocks.

#include "drucken/druck.h"
#include "plattform/dialoge.h"
#include "plattform/systemdrucker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

class StilleDialoge : public Dialoge {
  public:
    Knopf Nachricht(const QString& text, Knoepfe, Symbol, int, const QString&) override {
        if (!text.startsWith(QStringLiteral("Kein Drucker eingerichtet")))
            std::fprintf(stderr, "Meldung: %s\n", qPrintable(text));
        return Knopf::Ignorieren;
    }
    std::optional<QString> Eingabe(const QString&, const QString&, const QString&) override {
        return {};
    }
};

// One string or line the engine draws, in twips on its sheet.
struct Zug {
    int seite;
    QPointF von; // the baseline's start of a string, the start of a line
    QFont schrift;
    QColor farbe;
    QString text;
    QPointF bis = {}; // the end of a line; a string has none
    bool linie = false;
};

// Notes what the engine draws, with the real printer's metrics: taken once,
// untimed, to give the bare loop the same strings at the same places.
class Aufnahme : public Drucker {
  public:
    explicit Aufnahme(Systemdrucker& mass) : m(mass) {}
    std::vector<Zug> zuege;
    int seite = 1;

    void PositionSetzen(int x, int y) override { m.PositionSetzen(x, y); }
    int X() const override { return m.X(); }
    int Y() const override { return m.Y(); }
    void Schriftname(const QString& n) override {
        m.Schriftname(n);
        m_name = n == QStringLiteral("Arial") ? QStringLiteral("Liberation Sans") : n;
    }
    void Schriftgroesse(double p) override {
        m.Schriftgroesse(p);
        m_groesse = p;
    }
    void Fett(bool a) override { m.Fett(m_fett = a); }
    void Kursiv(bool a) override { m.Kursiv(m_kursiv = a); }
    void Unterstrichen(bool a) override { m.Unterstrichen(m_unter = a); }
    void Textfarbe(const QColor& f) override { m_farbe = f; }
    void Text(const QString& t) override {
        QFont f(m_name);
        f.setKerning(false);
        f.setPointSizeF(m_groesse);
        f.setBold(m_fett);
        f.setItalic(m_kursiv);
        f.setUnderline(m_unter);
        const double oben = m.Y() + m.Oberlaenge();
        zuege.push_back({seite, QPointF(m.X(), oben), f, m_farbe, t});
        m.PositionSetzen(m.X() + m.TextBreite(t), m.Y());
    }
    int TextBreite(const QString& t) override { return m.TextBreite(t); }
    double Oberlaenge() override { return m.Oberlaenge(); }
    int PixelJeZoll() const override { return m.PixelJeZoll(); }
    void Linie(int x2, int y2) override {
        zuege.push_back({seite, QPointF(m.X(), m.Y()), {}, Qt::black, {}, QPointF(x2, y2), true});
        m.PositionSetzen(x2, y2);
    }
    void Rechteck(int, int, bool, const QColor&) override {}
    void Bild(const QImage&, const QRectF&, const QRect&) override {}
    void ZeichenmodusKopieren() override {}
    void SeiteBeenden() override { ++seite; }
    void DokumentBeenden() override {}
    QStringList Schriften() const override { return m.Schriften(); }

  private:
    Systemdrucker& m;
    QString m_name = QStringLiteral("Liberation Sans");
    double m_groesse = 10;
    bool m_fett = false, m_kursiv = false, m_unter = false;
    QColor m_farbe{Qt::black};
};

// CPU time of this thread: the machine may be busy with other work, and
// wall-clock time would measure that too.
inline double Rechenzeit() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// The best of several rounds, CPU and wall clock apart.
struct Zeit {
    double cpu = 1e30;
    double wand = 1e30;
    void Besser(double c, double w) {
        cpu = std::min(cpu, c);
        wand = std::min(wand, w);
    }
};

// Times a piece of work into z.
template <class F> void Messen(Zeit& z, F&& arbeit) {
    QElapsedTimer wand;
    wand.start();
    const double cpu = Rechenzeit();
    arbeit();
    z.Besser(Rechenzeit() - cpu, wand.nsecsElapsed() / 1e9);
}

// The bare loop: the noted strings and lines with QPainter on a PDF of A4
// at 1440 dpi, as the real printer writes it.
[[gnu::noinline]] inline void BlankZeichnen(const QString& pdf, const std::vector<Zug>& zuege) {
    QPdfWriter schreiber(pdf);
    schreiber.setResolution(1440);
    schreiber.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter maler(&schreiber);
    int seite = 1;
    for (const Zug& z : zuege) {
        if (z.seite != seite) {
            schreiber.newPage();
            seite = z.seite;
        }
        maler.setPen(z.farbe);
        if (z.linie) {
            maler.drawLine(z.von, z.bis);
            continue;
        }
        if (maler.font() != z.schrift) maler.setFont(z.schrift);
        maler.drawText(z.von, z.text);
    }
}

// The print run as the user starts it, beside the bare work (bench_druckpfad.cpp).
struct Pfadergebnis {
    Zeit lauf;     // "Drucken" in the print panel, to its end
    Zeit lesen;    // the bare reads of the card rows the run prints
    Zeit zeichnen; // the bare loop drawing what the run drew
    int blaetter = 0;
    QString pdf;
};
// A card file of n cards in `ordner`, opened by the card program; its
// "Rückseite" over all cards through the print panel.
Pfadergebnis ProgrammpfadMessen(const QString& ordner, int karten, int runden);
