/*
 * Drives a node's scale from elapsed time, always computed from the stored rest scale so that
 * rounding does not build up.
 */
#include "engine/ui/PulseAnimation.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

void PulseAnimation::Play() {
    // Stopping first puts the rest scale back; otherwise a restart in mid-pulse would record the
    // enlarged scale as the new rest.
    if (playing) Stop();
    restScale = GetNode().LocalScale();
    elapsed = 0.0f;
    playing = true;
}

void PulseAnimation::Stop() {
    if (!playing) return;
    playing = false;
    if (NodePtr() && GetNode().IsAlive()) GetNode().SetLocalScale(restScale);
}

void PulseAnimation::OnEnable() {
    if (playOnEnable) Play();
}

void PulseAnimation::Update() {
    if (!playing) return;
    elapsed += useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // Avoids a division by zero below; the scale stays as it was.
    if (period <= 0.0f) return;
    constexpr float kTwoPi = 6.28318530717958647692f;
    const float phase = std::fmod(elapsed, period) / period;
    // With amplitude 0.1, phase 0 gives 1, phase 0.25 gives 1.05 and phase 0.5 gives the peak,
    // 1.1.
    const float factor = 1.0f + amplitude * (1.0f - std::cos(kTwoPi * phase)) * 0.5f;
    GetNode().SetLocalScale(restScale * factor);
}

void PulseAnimation::OnDisable() { Stop(); }

void PulseAnimation::OnDestroy() { Stop(); }

bool PulseAnimation::DescribeState(nlohmann::ordered_json& out) const {
    out["playing"] = playing;
    return true;
}

}  // namespace engine
