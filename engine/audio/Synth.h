#pragma once
// A tiny additive synthesiser that turns a short recipe into a clip, so the
// game's sounds are authored as data and built at start instead of shipped
// as sample files.
//
// A recipe is a list of layers mixed together. Each layer is one waveform
// from `start` for `duration` seconds, its pitch gliding exponentially from
// `freqFrom` to `freqTo` (for noise: the cut-off of a one-pole low-pass
// filter), shaped by a linear attack, an exponential decay with time constant
// `decay` (0: none) and a 5 ms fade at both ends, so no layer starts or stops
// with a click. Square and saw waves are built from their harmonics below the
// Nyquist frequency, so nothing aliases. Noise comes from a seeded generator:
// the same recipe always gives the same samples. The mix is normalised to
// the recipe's `peak` (a fraction of full scale).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct SynthLayer {
    Wave wave = Wave::Sine;
    float start = 0.0f;      // s
    float duration = 0.1f;   // s
    float freqFrom = 440.0f; // Hz
    float freqTo = 440.0f;   // Hz
    float gain = 1.0f;       // relative to the other layers
    float attack = 0.005f;   // s
    float decay = 0.0f;      // s, time constant of the exponential fall; 0 holds
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the frequency
    std::uint32_t seed = 1;     // noise only
};

struct SynthRecipe {
    std::string name;
    int sampleRate = 22050;
    float minLength = 0.0f;  // s; silence is added up to it (a tick that loops at a fixed rate)
    float peak = 0.7f;
    std::vector<SynthLayer> layers;
};

AudioClip Synthesize(const SynthRecipe& recipe);
// The same samples, made the first time something asks for them
// (AudioClip::Samples); the clip's length is known at once.
std::shared_ptr<const AudioClip> SynthesizeOnFirstUse(const SynthRecipe& recipe);
// What a recipe's clip holds: its sample rate and its number of samples.
int SynthSampleRate(const SynthRecipe& recipe);
std::size_t SynthSampleCount(const SynthRecipe& recipe);

}  // namespace engine
