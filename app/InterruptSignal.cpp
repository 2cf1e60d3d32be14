#include "app/InterruptSignal.h"

#include <csignal>
#include <ctime>

namespace app {
namespace {
volatile std::sig_atomic_t pending = 0;
volatile std::sig_atomic_t firstAtMs = 0;

// Milliseconds on the monotonic clock, wrapped to fit a sig_atomic_t
// (clock_gettime is async-signal-safe).
std::sig_atomic_t NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::sig_atomic_t>((t.tv_sec % 1000000) * 1000 + t.tv_nsec / 1000000);
}

// `timeout` and a terminal send the signal to the process and to its group,
// so one request can arrive twice in a moment: a copy of the same signal
// within half a second is the same request. Anything later ends the process
// at once, as the signal's default does.
constexpr std::sig_atomic_t kSameRequestMs = 500;

void Note(int signal) {
    if (pending == 0) {
        pending = signal;
        firstAtMs = NowMs();
        return;
    }
    const std::sig_atomic_t since = NowMs() - firstAtMs;
    if (signal == pending && since >= 0 && since < kSameRequestMs) return;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
}  // namespace

void InterruptSignal::Install() {
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int InterruptSignal::Pending() { return pending; }

void InterruptSignal::Clear() { pending = 0; }

const char* InterruptSignal::Name(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

}  // namespace app
