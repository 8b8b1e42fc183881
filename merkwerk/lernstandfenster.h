#pragma once

#include "merkwerk/lernplan/kartenplan.h"
#include "merkwerk/testmodus/lernstand.h"

#include <QWidget>

class QChart;
class QChartView;
class QGridLayout;
class QLabel;
class QPushButton;

// "&Lernstand...": the learning state of the chosen range as three charts,
// cards per test level, a hit-rate histogram and the cards by the day of
// their last test; with the review schedule on also the cards due on each
// of the next 30 days and the share of the range likely recalled today. The window shows what it is
// given; the test commands give it the state anew after each rating.
class Lernstandfenster : public QWidget {
    Q_OBJECT
  public:
    explicit Lernstandfenster(QWidget* eltern);

    // bereich names the range, e.g. "Alle Karten". Without a forecast its
    // chart stays hidden.
    void Anzeigen(const Lernstand& s, const QString& bereich, const QDate& heute,
                  const std::optional<Vorschau>& vorschau = std::nullopt);

    // The charts as a PNG file; false when it cannot be written.
    bool BildSpeichern(const QString& pfad);

    QLabel* lblBereich = nullptr;
    QChartView* chtStufen = nullptr;
    QChartView* chtQuoten = nullptr;
    QChartView* chtTage = nullptr;
    QLabel* lblBehalten = nullptr;
    QChartView* chtVorschau = nullptr;
    QPushButton* cmdSpeichern = nullptr;
    QPushButton* cmdSchliessen = nullptr;

  Q_SIGNALS:
    void speichernGewaehlt();

  private:
    void VorschauAnzeigen(const Vorschau& v);

    QWidget* m_bild = nullptr; // what the PNG shows
    QGridLayout* m_raster = nullptr;
};
