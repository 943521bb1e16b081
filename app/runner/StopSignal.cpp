/*
 * Catches SIGINT and SIGTERM for as long as a guard lives and turns them into a flag that is
 * polled.
 */
#include "app/runner/StopSignal.h"

#include <csignal>

namespace qv {
namespace {

// A handler may interrupt the program anywhere, so it does no more than write this type, which the
// standard allows there.
volatile std::sig_atomic_t g_stopRequested = 0;

using Handler = void (*)(int);
Handler g_previousInterrupt = SIG_DFL;
Handler g_previousTerminate = SIG_DFL;

extern "C" void OnStopSignal(int) { g_stopRequested = 1; }

}  // namespace

StopSignal::StopSignal() {
    g_previousInterrupt = std::signal(SIGINT, OnStopSignal);
    g_previousTerminate = std::signal(SIGTERM, OnStopSignal);
}

StopSignal::~StopSignal() {
    // SIG_ERR means the earlier signal() call failed and is no handler to install, so the default
    // takes its place.
    std::signal(SIGINT, g_previousInterrupt == SIG_ERR ? SIG_DFL : g_previousInterrupt);
    std::signal(SIGTERM, g_previousTerminate == SIG_ERR ? SIG_DFL : g_previousTerminate);
}

bool StopSignal::Requested() { return g_stopRequested != 0; }

void StopSignal::Clear() { g_stopRequested = 0; }

}  // namespace qv
