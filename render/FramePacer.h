#pragma once
// Paces frames to a cap (frames per second) on the steady clock, and
// measures the real time between frames. A frame that runs late does not
// make the next ones hurry: the schedule restarts from now.
#include <chrono>

namespace render {

class FramePacer {
public:
    explicit FramePacer(int capFps = 0);  // 0: no cap (vsync paces)

    // Waits until the next frame is due; returns the real seconds since the previous call.
    double Wait();

private:
    using Clock = std::chrono::steady_clock;
    std::chrono::nanoseconds period{0};
    Clock::time_point next;
    Clock::time_point last;
    bool started = false;
};

}  // namespace render
