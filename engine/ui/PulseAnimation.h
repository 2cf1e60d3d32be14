#pragma once
// A looping "look at me" scale pulse on its node (buy buttons in the
// tutorial). While playing, the node's local scale is
//   rest scale * (1 + amplitude * (1 - cos(2 pi t / period)) / 2)
// so it grows from the rest scale to (1 + amplitude) times it and back once
// per period. Stop, disabling or removing the component puts the rest scale
// back; the rest scale is the node's scale when the pulse (re)starts.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

class PulseAnimation : public Component {
public:
    const char* ClassName() const override { return "PulseAnimation"; }
    // State as JSON for tools and renderers. Not a snapshot contribution: the
    // snapshot's objects are single instances, and elements are many.
    bool DescribeState(nlohmann::ordered_json& out) const;

    float amplitude = 0.1f;      // share of the rest scale added at the peak
    float period = 1.0f;         // seconds per pulse
    bool playOnEnable = true;
    bool useUnscaledTime = false;  // true: keeps pulsing while the game clock is held

    void Play();   // (re)starts from the current scale
    void Stop();   // restores the rest scale
    bool IsPlaying() const { return playing; }
    Vector3 RestScale() const { return restScale; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool playing = false;
    float elapsed = 0.0f;
    Vector3 restScale = Vector3::One();
};

}  // namespace engine
