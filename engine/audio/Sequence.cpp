#include "engine/audio/Sequence.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace engine {
namespace {
std::vector<std::string> Tokens(const std::string& pattern) {
    std::istringstream in(pattern);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}
}  // namespace

float NoteFrequency(const std::string& note) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') throw std::invalid_argument("not a note: \"" + note + "\"");
    int semitone = kSemitone[note[0] - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') throw std::invalid_argument("not a note: \"" + note + "\"");
    const int octave = note[i] - '0';
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return static_cast<float>(440.0 * std::pow(2.0, fromA4 / 12.0));
}

namespace {
constexpr double kTwoPi = 6.283185307179586;

// One note of an instrument at `hz` for `seconds` (its steps plus the
// release), at unit peak. Sine by the two-term recurrence (no sin() per
// sample), triangle from a phase accumulator, noise through a one-pole
// low-pass whose cut-off is the note's frequency; a linear attack, an
// exponential decay, and a linear fade over the release so the note never
// ends with a click.
std::vector<float> RenderNote(const SequenceInstrument& inst, double hz, double seconds, double releaseSeconds,
                              int sampleRate) {
    const std::size_t count = static_cast<std::size_t>(std::lround(seconds * sampleRate));
    std::vector<float> out(count);
    const double step = hz / sampleRate;  // cycles per sample
    const std::size_t attackEnd = static_cast<std::size_t>(std::max(1.0, static_cast<double>(inst.attack) * sampleRate));
    const std::size_t releaseLength = static_cast<std::size_t>(std::max(1.0, releaseSeconds * sampleRate));
    const std::size_t releaseStart = count > releaseLength ? count - releaseLength : 0;
    const double fall = inst.decay > 0.0f ? std::exp(-1.0 / (inst.decay * sampleRate)) : 1.0;
    // Sine recurrence state: sin(n w) from the two before it.
    const double twoCos = 2.0 * std::cos(kTwoPi * step);
    double previous = -std::sin(kTwoPi * step), current = 0.0;
    double phase = 0.0, decayed = 1.0, lowPass = 0.0;
    const double alpha = 1.0 - std::exp(-kTwoPi * std::min(hz, sampleRate * 0.45) / sampleRate);
    std::uint32_t noise = 0x9e3779b9u;
    for (std::size_t i = 0; i < count; ++i) {
        double value = 0.0;
        switch (inst.wave) {
            case Wave::Sine: {
                value = current;
                const double next = twoCos * current - previous;
                previous = current;
                current = next;
                break;
            }
            case Wave::Noise: {
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                lowPass += alpha * (static_cast<double>(noise) / 2147483648.0 - 1.0 - lowPass);
                value = lowPass;
                break;
            }
            default:  // Triangle (and the harmonic waves, which a tune has no need of)
                value = phase < 0.25 ? 4.0 * phase : phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0;
                phase += step;
                if (phase >= 1.0) phase -= 1.0;
                break;
        }
        double envelope = decayed;
        if (i < attackEnd) envelope *= static_cast<double>(i) / attackEnd;
        if (i >= releaseStart) envelope *= static_cast<double>(count - i) / releaseLength;
        decayed *= fall;
        out[i] = static_cast<float>(value * envelope);
    }
    return out;
}
// The mix and a note never overlap in memory; saying so lets the compiler
// add them four or eight at a time.
void MixInto(float* __restrict to, const float* __restrict from, std::size_t count, float gain) {
    for (std::size_t i = 0; i < count; ++i) to[i] += gain * from[i];
}

double LoopSeconds(const SequenceRecipe& recipe) { return recipe.beats * 60.0 / std::max(1.0f, recipe.beatsPerMinute); }
int RateOf(const SequenceRecipe& recipe) { return recipe.sampleRate > 0 ? recipe.sampleRate : 22050; }
}  // namespace

std::size_t SequenceLength(const SequenceRecipe& recipe) {
    return static_cast<std::size_t>(std::lround(LoopSeconds(recipe) * RateOf(recipe)));
}

AudioClip RenderSequence(const SequenceRecipe& recipe) {
    AudioClip clip;
    clip.name = recipe.name;
    clip.sampleRate = RateOf(recipe);
    const double loopSeconds = LoopSeconds(recipe);
    const std::size_t loopSamples = SequenceLength(recipe);
    std::vector<float> mix(loopSamples, 0.0f);
    if (loopSamples == 0) return clip;

    for (const SequenceTrack& track : recipe.tracks) {
        const std::vector<std::string> steps = Tokens(track.pattern);
        if (steps.empty()) continue;
        const double stepSeconds = loopSeconds / static_cast<double>(steps.size());
        // Each distinct note of the track, rendered once: (frequency, steps held).
        std::map<std::tuple<float, int>, std::vector<float>> rendered;
        for (std::size_t s = 0; s < steps.size(); ++s) {
            const std::string& token = steps[s];
            if (token == "." || token == "-") {
                if (token == "-" && s == 0) {
                    throw std::invalid_argument("track \"" + track.name + "\" step 1: a hold with no note before it");
                }
                continue;
            }
            float hz = 0.0f;
            try {
                hz = NoteFrequency(token);
            } catch (const std::invalid_argument& e) {
                throw std::invalid_argument("track \"" + track.name + "\" step " + std::to_string(s + 1) + ": " + e.what());
            }
            int held = 1;
            while (s + held < steps.size() && steps[s + held] == "-") ++held;
            auto key = std::make_tuple(hz, held);
            auto it = rendered.find(key);
            if (it == rendered.end()) {
                const double release = std::max(0.005f, track.instrument.release);
                it = rendered.emplace(key, RenderNote(track.instrument, hz, held * stepSeconds + release, release,
                                                      clip.sampleRate))
                         .first;
            }
            const float gain = track.instrument.gain;
            const std::vector<float>& note = it->second;
            // Mixed in where its step starts; what runs past the loop's end wraps to its start.
            std::size_t at = static_cast<std::size_t>(std::lround(s * stepSeconds * clip.sampleRate)) % loopSamples;
            for (std::size_t done = 0; done < note.size();) {
                const std::size_t run = std::min(note.size() - done, loopSamples - at);
                MixInto(mix.data() + at, note.data() + done, run, gain);
                done += run;
                at = 0;
            }
        }
    }

    float peak = 0.0f;
    for (float v : mix) peak = std::max(peak, std::abs(v));
    const double scale = peak > 0.0f ? std::clamp(static_cast<double>(recipe.peak), 0.0, 1.0) * 32767.0 / peak : 0.0;
    clip.samples.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double x = std::clamp(mix[i] * scale, -32767.0, 32767.0);
        clip.samples[i] = static_cast<std::int16_t>(x < 0.0 ? x - 0.5 : x + 0.5);
    }
    return clip;
}

}  // namespace engine
