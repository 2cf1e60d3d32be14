/*
 * Derives the state of a burst from its start time alone, with no work per frame; a negative
 * `playedAt` means it was never played.
 */
#include "game/units/ParticleEffect.h"

#include "engine/core/Time.h"

namespace game {

void ParticleEffect::Play() {
    ++playCount;
    playedAt = engine::Time::GameTime();
}

bool ParticleEffect::IsPlaying() const {
    return playedAt >= 0.0 && engine::Time::GameTime() < playedAt + duration;
}

float ParticleEffect::Progress() const {
    if (!IsPlaying()) return -1.0f;
    return duration > 0.0f ? static_cast<float>((engine::Time::GameTime() - playedAt) / duration) : 0.0f;
}

}  // namespace game
