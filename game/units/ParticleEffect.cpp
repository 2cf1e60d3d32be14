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

}  // namespace game
