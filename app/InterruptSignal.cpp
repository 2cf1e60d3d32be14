#include "app/InterruptSignal.h"

#include <csignal>

namespace app {
namespace {
volatile std::sig_atomic_t pending = 0;

void Note(int signal) { pending = signal; }
}  // namespace

void InterruptSignal::Install() {
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int InterruptSignal::Pending() { return pending; }

void InterruptSignal::Clear() { pending = 0; }

const char* InterruptSignal::Name(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

}  // namespace app
