#pragma once

#include "merkwerk/testmodus/lernstand.h"

#include <QWidget>

class QChart;
class QChartView;
class QLabel;
class QPushButton;

// "&Lernstand...": the learning state of the chosen range as three charts,
// cards per test level, a hit-rate histogram and the cards by the day of
// their last test. The window shows what it is given; the test commands
// give it the state anew after each rating.
class Lernstandfenster : public QWidget {
    Q_OBJECT
  public:
    explicit Lernstandfenster(QWidget* eltern);

    // bereich names the range, e.g. "Alle Karten".
    void Anzeigen(const Lernstand& s, const QString& bereich, const QDate& heute);

    // The charts as a PNG file; false when it cannot be written.
    bool BildSpeichern(const QString& pfad);

    QLabel* lblBereich = nullptr;
    QChartView* chtStufen = nullptr;
    QChartView* chtQuoten = nullptr;
    QChartView* chtTage = nullptr;
    QPushButton* cmdSpeichern = nullptr;
    QPushButton* cmdSchliessen = nullptr;

  Q_SIGNALS:
    void speichernGewaehlt();

  private:
    QWidget* m_bild = nullptr; // what the PNG shows
};
