#pragma once

#include "merkwerk/baum/kartenzugriff.h"

#include <functional>
#include <memory>

struct KarteiZustand;
class Tabelle;
class Datenbank;

// The tree's access to the card table of the open card file. Lookups use a
// cursor of their own, so that the card cursor stays on the current card.
class KarteiZugriff : public Kartenzugriff {
  public:
    KarteiZugriff(KarteiZustand& kartei, std::function<bool()> begriffVerborgen);
    ~KarteiZugriff() override;

    std::optional<QString> Begriff(qint32 laufnummer) override;
    bool PlatzPruefen() override;
    qint32 KarteAnlegen(const QString& begriff) override;
    void KarteLoeschen(qint32 laufnummer) override;
    bool BegriffVerborgen() const override { return m_verborgen && m_verborgen(); }

    // Drops the lookup cursor; called before the card file closes.
    void Schliessen();

  private:
    Tabelle& Suche();

    KarteiZustand& m_kartei;
    std::function<bool()> m_verborgen;
    Datenbank* m_db = nullptr;
    std::unique_ptr<Tabelle> m_suche;
};
