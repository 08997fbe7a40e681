#include "platform/core/QuitSignal.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t gRequested = 0;

void OnSignal(int) {
    gRequested = 1;
}

} // namespace

void QuitSignal::Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // The default action comes back after the first signal, so an impatient second one kills.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool QuitSignal::Requested() {
    return gRequested != 0;
}
