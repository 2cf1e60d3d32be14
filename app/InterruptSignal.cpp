#include "app/InterruptSignal.h"

#include <atomic>
#include <csignal>
#include <ctime>

namespace app {
namespace {
// Atomics, not volatile: a process group's copy of a signal may be handled
// on another thread at the same moment. Lock-free atomics are safe in a
// signal handler.
std::atomic<int> pending{0};
std::atomic<int> firstAtMs{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Milliseconds on the monotonic clock, wrapped to fit an int
// (clock_gettime is async-signal-safe).
int NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int>((t.tv_sec % 1000000) * 1000 + t.tv_nsec / 1000000);
}

// `timeout` and a terminal send the signal to the process and to its group,
// so one request can arrive twice in a moment: a copy of the same signal
// within half a second is the same request. Anything later ends the process
// at once, as the signal's default does.
constexpr int kSameRequestMs = 500;

void Note(int signal) {
    // The time is stored before the signal is claimed, so a copy that finds
    // it claimed also finds when.
    const int now = NowMs();
    if (pending.load() == 0) firstAtMs.store(now);
    int expected = 0;
    if (pending.compare_exchange_strong(expected, signal)) return;
    const int since = NowMs() - firstAtMs.load();
    if (expected == signal && since >= 0 && since < kSameRequestMs) return;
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

int InterruptSignal::Pending() { return pending.load(); }

void InterruptSignal::Clear() { pending.store(0); }

const char* InterruptSignal::Name(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

}  // namespace app
