#pragma once
// A one-shot particle burst (merge, summon, confetti). Headless it only
// records that it was played; a renderer draws `color` bursts of `size`.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace game {

class ParticleEffect : public engine::Component {
public:
    engine::Color color = engine::Color::White();
    float size = 1.0f;
    float duration = 1.0f;
    // Confetti: pieces in many colours that flutter as they fall (`color` unused).
    bool confetti = false;

    void Play();
    bool IsPlaying() const;
    // Share of the burst played so far (0..1), or -1 while it is not playing.
    float Progress() const;
    int PlayCount() const { return playCount; }

    const char* ClassName() const override { return "ParticleEffect"; }

private:
    int playCount = 0;
    double playedAt = -1.0;
};

}  // namespace game
