#pragma once
// The game's sound effects as synthesiser recipes (engine/audio/Synth.h),
// 22.05 kHz mono, and the clip sets the sound effects manager plays. Each
// clip is synthesised once, the first time its samples are asked for (an
// output that plays it for real); a silent run never synthesises them.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace content {

using Clip = std::shared_ptr<const engine::AudioClip>;

struct GameClipSet {
    // In the order of AudioManager's fixed cues: win, failed, button click,
    // dial cash reward, purchase, level load, hold, merge.
    std::vector<Clip> clips;
    std::vector<Clip> humanHurt, humanDie, arrowRelease, arrowImpact, dinoDie, dinoAttack;
    Clip wheeltick;  // one tick; the source loops it
};

// Every recipe, by clip name.
const std::vector<engine::SynthRecipe>& SoundRecipes();
const GameClipSet& GameClips();

}  // namespace content
