#pragma once

#include <QObject>

// Turns SIGTERM and SIGHUP (the end of the desktop session, a shut-down)
// into an orderly quit of the event loop, so that the program saves the
// field being edited and its tree before it ends.
class Sitzungsende : public QObject {
    Q_OBJECT
  public:
    explicit Sitzungsende(QObject* parent = nullptr);
    ~Sitzungsende() override;

  Q_SIGNALS:
    void beenden();
};
