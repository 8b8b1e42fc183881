#pragma once

#include "plattform/uhr.h"

// A clock whose seconds pass with every reading, so that waits end at once.
class SofortUhr : public Uhr {
  public:
    qint64 Sekunden() override { return ++m_sekunden; }
    void EreignisseVerarbeiten() override { ++m_verarbeitet; }
    int verarbeitet() const { return m_verarbeitet; }

  private:
    qint64 m_sekunden = 0;
    int m_verarbeitet = 0;
};
