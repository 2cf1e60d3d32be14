#pragma once
// The game's background music: one looped track written as note patterns
// (engine/audio/Sequence.h). The clip is deferred: its length is known at
// once, its samples are rendered the first time an output asks for them.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Sequence.h"

namespace content {

const engine::SequenceRecipe& MusicRecipe();
// The loop (the same object on every call).
const std::shared_ptr<const engine::AudioClip>& MusicTrack();

}  // namespace content
