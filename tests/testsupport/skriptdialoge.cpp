#include "skriptdialoge.h"

#include <QDebug>

Knopf SkriptDialoge::Nachricht(const QString& text, Knoepfe knoepfe, Symbol symbol,
                               int standardKnopf, const QString& titel) {
    m_eintraege.push_back({text, titel, knoepfe, symbol, standardKnopf});
    if (knoepfe == Knoepfe::OK) return Knopf::OK;
    if (m_antworten.empty()) {
        qWarning().noquote() << "Unerwartete Frage:"
                             << QString(text).replace(QStringLiteral("\r\n"),
                                                      QStringLiteral(" | "));
        throw UnerwarteteFrage{text};
    }
    const Knopf k = m_antworten.front();
    m_antworten.pop_front();
    return k;
}

std::optional<QString> SkriptDialoge::Eingabe(const QString& text, const QString& titel,
                                              const QString&) {
    m_eintraege.push_back({text, titel, Knoepfe::OKAbbrechen, Symbol::Keins, 0});
    if (m_eingaben.empty()) {
        qWarning().noquote() << "Unerwartete Eingabe:" << text;
        throw UnerwarteteFrage{text};
    }
    auto wert = m_eingaben.front();
    m_eingaben.pop_front();
    return wert;
}

QStringList SkriptDialoge::texte() const {
    QStringList t;
    for (const auto& e : m_eintraege)
        t << e.text;
    return t;
}
