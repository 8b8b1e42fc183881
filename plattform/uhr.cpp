#include "uhr.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

qint64 Systemuhr::Sekunden() {
    return QDateTime::currentSecsSinceEpoch();
}

void Systemuhr::EreignisseVerarbeiten() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
}
