#pragma once

#include "plattform/dialoge.h"

#include <QString>
#include <QStringList>
#include <deque>

// Scripted dialog service: records every text and answers from a queue.
// A question without a scripted answer is a test failure (it throws, so the
// test cannot go on unnoticed).
class SkriptDialoge : public Dialoge {
  public:
    struct Eintrag {
        QString text;
        QString titel;
        Knoepfe knoepfe;
        Symbol symbol;
        int standardKnopf;
    };

    Knopf Nachricht(const QString& text, Knoepfe knoepfe, Symbol symbol, int standardKnopf,
                    const QString& titel) override;
    std::optional<QString> Eingabe(const QString& text, const QString& titel,
                                   const QString& vorgabe) override;

    // Queues the answer for the next box that has more than an OK button.
    void Antwort(Knopf k) { m_antworten.push_back(k); }
    void EingabeAntwort(std::optional<QString> wert) { m_eingaben.push_back(std::move(wert)); }

    // Every text shown so far, in order (message boxes and input boxes).
    QStringList texte() const;
    const std::vector<Eintrag>& eintraege() const { return m_eintraege; }
    void leeren() { m_eintraege.clear(); }
    bool alleAntwortenVerbraucht() const { return m_antworten.empty() && m_eingaben.empty(); }

  private:
    std::vector<Eintrag> m_eintraege;
    std::deque<Knopf> m_antworten;
    std::deque<std::optional<QString>> m_eingaben;
};

// Thrown when a question comes that the script did not expect.
struct UnerwarteteFrage {
    QString text;
};
