#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 TweenState::ValueAt(float linearProgress) const {
    const float s = Easing::Evaluate(ease, linearProgress);
    Vector3 value = Vector3::LerpUnclamped(from, to, s);
    if (jump) {
        // One parabola per jump over the eased path; each peaks at jumpPower
        // halfway through its jump and lands back on the path.
        const float along = s * static_cast<float>(numJumps);
        const float phase = along - std::floor(along);
        value.y += jumpPower * 4.0f * phase * (1.0f - phase);
    }
    return value;
}

void TweenState::Start() {
    if (started) return;
    started = true;
    if (get) from = get();
}

void TweenState::Advance(float dt) {
    if (!Active()) return;
    if (delay > 0.0f) {
        delay -= dt;
        if (delay > 0.0f) return;
        dt = -delay;
        delay = 0.0f;
    }
    Start();
    elapsed += dt;
    if (duration <= 0.0f) {
        Finish();
        return;
    }
    // Frame deltas summed in floats fall a hair short of round durations
    // (12 x 1/60 < 0.2); within this slack a play counts as finished.
    constexpr float kSlack = 1e-5f;
    if (elapsed + kSlack >= duration) {
        const auto wraps = static_cast<long long>(std::floor((elapsed + kSlack) / duration));
        if (loops >= 0 && completedLoops + wraps >= loops) {
            Finish();
            return;
        }
        completedLoops += static_cast<int>(wraps);
        elapsed = std::max(0.0f, elapsed - static_cast<float>(wraps) * duration);
    }
    float t = elapsed / duration;
    if (loopType == LoopType::Yoyo && completedLoops % 2 == 1) t = 1.0f - t;
    if (set) set(ValueAt(t));
}

void TweenState::Finish() {
    if (!Active()) return;
    Start();
    const int lastLoop = loops > 0 ? loops - 1 : completedLoops;
    const bool backwards = loopType == LoopType::Yoyo && lastLoop % 2 == 1;
    alive = false;
    completed = true;
    if (set) set(ValueAt(backwards ? 0.0f : 1.0f));
    if (onComplete) {
        auto callback = std::move(onComplete);
        onComplete = nullptr;
        callback();
    }
}

}  // namespace engine
