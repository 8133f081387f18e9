#include "platform/posix/StopSignals.hpp"

#include <signal.h>

namespace grove::stopsignals {

namespace {

volatile sig_atomic_t stopSignal = 0;

void note(int signal) { stopSignal = signal; }

}  // namespace

void install() {
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocking read returns, and the loop sees the stop
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A closed terminal or a logout: the same clean stop, not the default sudden death.
    sigaction(SIGHUP, &action, nullptr);
}

int received() { return stopSignal; }

}  // namespace grove::stopsignals
