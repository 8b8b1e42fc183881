/*
 * Uses the self-pipe pattern: the signal handler only writes one byte into a socket pair, and a
 * QSocketNotifier on the other end turns that byte into the beenden signal inside the event loop,
 * where Qt calls are allowed.
 */
#include "sitzungsende.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Shared with the handler; stays -1 when socketpair fails, and then no handlers are installed.
int g_paar[2] = {-1, -1};

void SignalEmpfangen(int) {
    const char c = 1;
    // write is async-signal-safe; its result is not needed.
    [[maybe_unused]] const auto n = ::write(g_paar[0], &c, 1);
}
} // namespace

Sitzungsende::Sitzungsende(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_paar) != 0) return;
    auto* melder = new QSocketNotifier(g_paar[1], QSocketNotifier::Read, this);
    connect(melder, &QSocketNotifier::activated, this, [this] {
        char c;
        [[maybe_unused]] const auto n = ::read(g_paar[1], &c, 1);
        Q_EMIT beenden();
    });
    struct sigaction aktion = {};
    aktion.sa_handler = SignalEmpfangen;
    sigemptyset(&aktion.sa_mask);
    // Interrupted system calls resume instead of failing with EINTR.
    aktion.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &aktion, nullptr);
    sigaction(SIGHUP, &aktion, nullptr);
}

Sitzungsende::~Sitzungsende() {
    // Restores the default action, which ends the process.
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
}
