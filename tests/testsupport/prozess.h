#pragma once

// Runs an outside program for a test (a setup script, a queue query, a
// converter) and gives its exit code and everything it wrote.

#include <QProcess>
#include <QString>
#include <QStringList>

struct Ausgang {
    int code = -1; // -1 as well when it crashed or ran out of time
    QString ausgabe;
};

inline Ausgang Ausfuehren(const QString& programm, const QStringList& argumente, int ms) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programm, argumente);
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
        return {-1, QString::fromUtf8(p.readAll()) + QStringLiteral("\n(Zeit abgelaufen)")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAll())};
}
