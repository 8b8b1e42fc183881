#pragma once

#include <QString>
#include <QtGlobal>

struct KarteiZustand;

inline const QString AbbruchHinweis = QStringLiteral(" (Abbruch durch Mausklick auf diese Region)");

// The progress of a long run in the status message. Painting the message
// costs more than the work on one card, and nobody reads more than a few
// numbers a second: a text shows at most every 100 ms (the first always),
// and pending window events run then, so that a click on the message raises
// the abort request.
class Fortschritt {
  public:
    explicit Fortschritt(KarteiZustand& kartei) : m_kartei(kartei) {}

    // Shows the text followed by the abort hint.
    void Zeigen(const QString& text);
    // Clears the status message.
    void Loeschen();

  private:
    KarteiZustand& m_kartei;
    qint64 m_gezeigt = -1;
};
