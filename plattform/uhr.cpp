#include "uhr.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

Systemuhr::Systemuhr() {
    m_seitStart.start();
}

qint64 Systemuhr::Millisekunden() {
    return m_seitStart.elapsed();
}

qint64 Systemuhr::Sekunden() {
    return QDateTime::currentSecsSinceEpoch();
}

void Systemuhr::EreignisseVerarbeiten() {
    QCoreApplication::processEvents();
}

void Systemuhr::KurzWarten() {
    // Sleeps in the event loop, so events that come meanwhile run at once.
    QEventLoop schleife;
    QTimer::singleShot(10, &schleife, &QEventLoop::quit);
    schleife.exec();
}
