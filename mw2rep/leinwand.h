#pragma once

// The canvas `pic`: draws the sheet, its cells and the object labels from
// the designer's state and hands mouse and keys to the designer.

#include "designer.h"

#include <QRegion>
#include <QWidget>

#include <functional>
#include <optional>

class Leinwand : public QWidget {
    Q_OBJECT
  public:
    explicit Leinwand(Designer& d, QWidget* parent = nullptr);

    // Canvas twips per screen pixel.
    double Raster() const;
    QPointF Twips(QPoint pixel) const;
    QRect Pixel(const QRectF& twips) const;
    // Takes the size of the sheet at the zoom of the moment.
    void GroesseSetzen();
    // Draws everything into `p`, clipped to `bereich` (pixels).
    void Zeichnen(QPainter& p, const QRect& bereich);

    // After every change the canvas made to the designer's state.
    std::function<void()> geaendert;
    // After a mouse move, which changes the current label and the position
    // display only (the canvas draws the label itself).
    std::function<void()> positionGeaendert;
    // A right press on the current label: the "&Bearbeiten" menu at `global`.
    std::function<void(QPoint global)> kontextmenue;
    // A double click on the current label.
    std::function<void()> doppelklick;
    // Ctrl + wheel: one zoom step up (+1) or down (-1) about a pixel of the canvas.
    std::function<void(int richtung, QPoint pixel)> zoomen;
    // The wheel without Ctrl scrolls the view.
    std::function<void(QWheelEvent* e)> rollen;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

  private:
    void Melden();
    void RasterZeichnen(QPainter& p, const QRect& bereich);
    // The strips of the canvas the guide lines cover, in pixels.
    QRegion Hilfslinien() const;
    void ZeigerSetzen();
    QRect AktuellesEtikett() const;
    QPointF AufEtikett(QPointF p) const;

    Designer& m_d;
    bool m_etikett = false; // a press on the current label holds the mouse
    // A rubber band from a press beside every label, canvas twips; with
    // Shift it adds to the choice.
    std::optional<QPointF> m_bandAnfang;
    QRectF m_band;
    bool m_bandHinzu = false;
    QFont m_schrift;
    int m_rad = 0; // wheel turns not yet used, in eighths of a degree
};
