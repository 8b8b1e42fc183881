#pragma once

// The test sheet: the report in memory printed once through the print
// engine, with the objects' captions and field names in place of card data.

#include "designer.h"
#include "drucken/druckquelle.h"

class Drucker;

class Testdruckquelle : public Druckquelle {
  public:
    explicit Testdruckquelle(const Designer& d) : m_d(d) {}

    bool KarteSuchen(int) override { return true; }
    std::optional<QString> Feld(const QString&) override { return std::nullopt; }
    QByteArray Formatkette(const QString&) override { return {}; }
    bool Markiert() override { return false; }
    QStringList Feldnamen() override;
    QString BaumZeile(int) override { return {}; }
    QString BaumPfad(int) override { return {}; }
    QString Grafikordner() override { return m_d.startordner; }
    void KarteMerken() override {}
    void KarteWiederherstellen() override {}
    bool Testdruck() override { return true; }
    QString Beschriftung(int objekt) override;

  private:
    const Designer& m_d;
};

// Prints the sheet on `drucker`; the report in memory stays as it is.
void TestseiteAusgeben(const Designer& d, Drucker& drucker);
