#pragma once

#include <QWidget>

class QLabel;
struct Abbruchwunsch;

// The status bar at the foot of the main window: card file, card count and
// messages; a click on the message raises the abort request.
class Statusleiste : public QWidget {
    Q_OBJECT
  public:
    Statusleiste(Abbruchwunsch& abbruch, QWidget* parent);

    void MeldungSetzen(const QString& text);
    void AnzahlSetzen(const QString& text);
    void DatenbankSetzen(const QString& text);

    QLabel* lblDatenbank = nullptr;
    QLabel* lblAnzahl = nullptr;
    QLabel* lblMeldung = nullptr;

  protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    Abbruchwunsch& m_abbruch;
};
