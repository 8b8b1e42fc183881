#pragma once

#include <QtGlobal>

// The clock behind every wait of the programs. Tests use one that makes
// waiting instant.
class Uhr {
  public:
    virtual ~Uhr() = default;
    // A seconds counter; only its changes matter.
    virtual qint64 Sekunden() = 0;
    // Lets pending window events run and naps briefly, so that a waiting
    // loop does not spin.
    virtual void EreignisseVerarbeiten() = 0;
};

// The real clock: wall-clock seconds and QCoreApplication::processEvents.
class Systemuhr : public Uhr {
  public:
    qint64 Sekunden() override;
    void EreignisseVerarbeiten() override;
};
