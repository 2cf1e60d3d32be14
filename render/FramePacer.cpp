/*
 * Sleeps the caller until a due time, and returns the seconds between successive returns of Wait,
 * sleep included.
 */
#include "render/FramePacer.h"

#include <thread>

namespace render {

FramePacer::FramePacer(int capFps) {
    if (capFps > 0) period = std::chrono::nanoseconds(1'000'000'000LL / capFps);
}

double FramePacer::Wait() {
    Clock::time_point now = Clock::now();
    if (!started) {
        started = true;
        last = now;
        next = now + period;
        return 0.0;
    }
    if (period.count() > 0) {
        if (now < next) {
            std::this_thread::sleep_until(next);
            now = Clock::now();
            // Stepping from the due time, not the wake-up, keeps late wake-ups from adding up into
            // a lower frame rate.
            next += period;
        } else {
            next = now + period;
        }
    }
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    return dt;
}

}  // namespace render
