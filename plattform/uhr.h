#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

// The clock behind every wait of the programs. Tests use one that makes
// waiting instant.
class Uhr {
  public:
    virtual ~Uhr() = default;
    // A seconds counter; only its changes matter.
    virtual qint64 Sekunden() = 0;
    // A milliseconds counter for spacing out updates; only differences
    // matter. A clock whose seconds pass at every reading makes every
    // reading 1000 ms apart.
    virtual qint64 Millisekunden() { return Sekunden() * 1000; }
    // Lets pending window events run and returns at once: long work calls
    // it between its steps and must not be slowed down by it.
    virtual void EreignisseVerarbeiten() = 0;
    // Waits a moment for window events and handles those that come, so that
    // a waiting loop neither spins nor holds up a click.
    virtual void KurzWarten() { EreignisseVerarbeiten(); }
};

// The real clock: wall-clock seconds and the application's event loop.
class Systemuhr : public Uhr {
  public:
    Systemuhr();
    qint64 Sekunden() override;
    qint64 Millisekunden() override;
    void EreignisseVerarbeiten() override;
    void KurzWarten() override;

  private:
    QElapsedTimer m_seitStart;
};
