#pragma once

#include "plattform/drucker.h"

#include <QPageLayout>

#include <memory>
#include <optional>

class QPaintDevice;

// The printer the user chose for the program run; empty: the default.
struct Druckerwahl {
    QString drucker;  // a queue of the system
    QString pdfDatei; // or a PDF file
    int kopien = 1;
    std::optional<QPageLayout> seite; // paper and orientation of the queue

    bool Leer() const { return drucker.isEmpty() && pdfDatei.isEmpty(); }
};

// The real printer: QPainter on the system's default printer, or, when the
// machine has none, on a PDF at 1440 dpi (device units are twips). The PDF
// lies in the folder given, named after the report; it is written under a
// temporary name and replaces an older one only once the document is
// complete, so a failure never leaves half a PDF under that name.
// Needs a QGuiApplication (fonts).
class Systemdrucker : public Drucker {
  public:
    enum class Ziel { Standarddrucker, Pdf };

    // Ziel::Standarddrucker falls back to the PDF when there is no printer.
    // A chosen queue that is gone meanwhile counts as no choice.
    Systemdrucker(const QString& pdfOrdner, const QString& reportname,
                  Ziel ziel = Ziel::Standarddrucker, const Druckerwahl& wahl = {});
    // Paints on a device of the caller, one sheet (the preview's pages);
    // `ursprung` is the corner of the printable area in device pixels.
    explicit Systemdrucker(QPaintDevice& geraet, QPointF ursprung = {});
    ~Systemdrucker() override;

    bool AufPdf() const;
    // The PDF of the last completed document; empty otherwise.
    QString PdfPfad() const;
    // Where the PDF goes: the report name with characters that would lead
    // out of the folder replaced.
    static QString PdfDateiname(const QString& reportname);
    // Where the next run goes, for the print panel.
    static QString ZielBeschreibung(Ziel ziel, const Druckerwahl& wahl);
    // The sheet and its printable area in twips, placed so that (0, 0) is
    // the corner of the printable area where the drawing starts.
    struct Blattmasse {
        QRect papier;
        QRect bereich;
    };
    Blattmasse Masse() const;

    void PositionSetzen(int x, int y) override;
    int X() const override;
    int Y() const override;
    void Schriftname(const QString& name) override;
    void Schriftgroesse(double punkte) override;
    void Fett(bool an) override;
    void Kursiv(bool an) override;
    void Unterstrichen(bool an) override;
    void Textfarbe(const QColor& farbe) override;
    void Text(const QString& text) override;
    int TextBreite(const QString& text) override;
    double Oberlaenge() override;
    int PixelJeZoll() const override;
    void Linie(int dx, int dy) override;
    void Rechteck(int breite, int hoehe, bool gefuellt, const QColor& farbe) override;
    void Bild(const QImage& bild, const QRectF& quelle, const QRect& ziel) override;
    void ZeichenmodusKopieren() override;
    void SeiteBeenden() override;
    void DokumentBeenden() override;
    QStringList Schriften() const override;

  private:
    struct Intern;
    std::unique_ptr<Intern> d;
};
