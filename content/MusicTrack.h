#pragma once
// The game's background music: one looped track written as note patterns
// (engine/audio/Sequence.h), rendered the first time it is asked for.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Sequence.h"

namespace content {

const engine::SequenceRecipe& MusicRecipe();
// The rendered loop (the same object on every call).
const std::shared_ptr<const engine::AudioClip>& MusicTrack();

}  // namespace content
