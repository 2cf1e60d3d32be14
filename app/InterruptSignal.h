#pragma once
// Ctrl-C (SIGINT) and SIGTERM during a run: the handler only notes the
// signal; the runner looks at it between frames and ends the run the normal
// way (the --dump is written, the store flushed), and the process exits with
// 128 + the signal's number (130, 143). A copy of the same signal within
// half a second (a process group's delivery) is the same request; a later
// signal while the run winds down ends the process at once.
namespace app {

class InterruptSignal {
public:
    static void Install();
    // The signal that arrived (0: none).
    static int Pending();
    static void Clear();
    static const char* Name(int signal);
};

}  // namespace app
