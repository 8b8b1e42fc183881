#pragma once

#include "plattform/datenbank_pruefung.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

class QWidget;
struct Programm;

// The full check of the open card file, run in the background once its first
// card shows, for damage the quick check at opening passes over. When the
// file is damaged the user is told once per card file and session, as soon
// as the main window is active and no command or box is open.
class Karteipruefung : public QObject {
    Q_OBJECT
  public:
    // karte: a control that paints whenever a card is shown.
    Karteipruefung(Programm& p, QWidget& fenster, QWidget& karte);

    // Checks the open card file, unless its damage was already reported.
    // The check begins once the card shown last is painted, so that it never
    // holds up the first card.
    void Starten();
    // Before the card file closes: stops a running check; its answer is
    // dropped.
    void Anhalten();

    // Waits to begin or reads.
    bool Laeuft() const { return m_beginnen.isActive() || m_pruefung.Laeuft(); }
    bool Liest() const { return m_pruefung.Laeuft(); }
    // Damage was found and waits to be reported.
    bool MeldungWartet() const { return !m_wartet.isEmpty(); }

    static const QString Meldungstext;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void Befund(const QString& pfad, const Pruefbefund& befund);
    void MeldenWennMoeglich();

    Programm& m_p;
    QWidget& m_fenster;
    QWidget& m_karte;
    Hintergrundpruefung m_pruefung;
    QString m_wartet;         // the card file whose damage is still to be reported
    QSet<QString> m_gemeldet; // card files whose damage was reported
    QTimer m_beginnen;
    QTimer m_spaeter;
};
