/*
 * Renders a recipe into 16-bit samples. Synthesize sizes a buffer of doubles with
 * SynthSampleCount, lets MixLayer add each layer to it, then scales the sum to the wanted peak.
 * SynthesizeOnFirstUse puts the same work off, giving the clip its rate and count beforehand.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kEdgeFade = 0.005;  // s

// Harmonics of a band-limited square (odd, 1/n) or saw (all, 1/n) up to
// Nyquist; sin(n x) by the recurrence sin((n+1)x) = 2 cos x sin(n x) - sin((n-1)x).
double Harmonics(Wave wave, double phase, double freq, int sampleRate) {
    // At 22050 Hz a 1000 Hz tone gets harmonics 1 to 11, since 12 would pass 11025 Hz; low tones
    // stop at 24 to bound the cost.
    const double nyquist = sampleRate * 0.5;
    const double twoCos = 2.0 * std::cos(phase);
    double previous = 0.0, current = std::sin(phase), sum = 0.0;
    for (int n = 1; n <= 24 && n * freq < nyquist; ++n) {
        if (wave == Wave::Saw || n % 2 == 1) sum += current / n;
        const double next = twoCos * current - previous;
        previous = current;
        current = next;
    }
    return wave == Wave::Square ? sum * 4.0 / 3.141592653589793 : sum * 2.0 / 3.141592653589793;
}

// A triangle from the phase, the same shape as (2 / pi) asin(sin x).
double Triangle(double phase) {
    // Expects a phase from 0 up to one turn: a quarter turn gives 1, three quarters give -1.
    const double x = phase / kTwoPi;
    return x < 0.25 ? 4.0 * x : x < 0.75 ? 2.0 - 4.0 * x : 4.0 * x - 4.0;
}

void MixLayer(const SynthLayer& layer, int sampleRate, std::vector<double>& mix) {
    const std::size_t first = static_cast<std::size_t>(std::lround(layer.start * sampleRate));
    const std::size_t count = static_cast<std::size_t>(std::lround(layer.duration * sampleRate));
    if (count == 0) return;
    // The floor of 1 Hz keeps the glide ratio below from dividing by zero.
    const double from = std::max(1.0f, layer.freqFrom), to = std::max(1.0f, layer.freqTo);
    // Per-sample steps of the exponential glide and decay.
    const double glide = std::pow(to / from, 1.0 / static_cast<double>(count));
    // After `decay` seconds of falling the level is 1/e, about 0.37; a factor of 1 holds it.
    const double fall = layer.decay > 0.0f ? std::exp(-1.0 / (layer.decay * sampleRate)) : 1.0;
    // This xorshift generator would stay at zero forever if seeded with zero.
    std::uint32_t noise = layer.seed ? layer.seed : 1;
    double phase = 0.0, lowPass = 0.0, pitch = from, decayed = 1.0, alpha = 0.0;
    // Start and duration are rounded separately, so a layer can overrun the mix: 1.5 + 1.5 samples
    // round to 2 + 2, but the total to 3. The bound on mix.size() drops the excess.
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i, pitch *= glide) {
        const double t = static_cast<double>(i) / sampleRate;
        double freq = pitch;
        if (layer.vibratoDepth > 0.0f) freq *= 1.0 + layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoHz * t);
        double value = 0.0;
        switch (layer.wave) {
            case Wave::Sine: value = std::sin(phase); break;
            case Wave::Triangle: value = Triangle(phase); break;
            case Wave::Square:
            case Wave::Saw: value = Harmonics(layer.wave, phase, freq, sampleRate); break;
            case Wave::Noise: {
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                const double white = static_cast<double>(noise) / 2147483648.0 - 1.0;
                // The cut-off moves slowly; its coefficient is refreshed every 32 samples.
                if (i % 32 == 0) alpha = 1.0 - std::exp(-kTwoPi * std::min(freq, sampleRate * 0.45) / sampleRate);
                lowPass += alpha * (white - lowPass);
                value = lowPass;
                break;
            }
        }
        // Adding up phase, rather than computing it from time, keeps the wave continuous while the
        // frequency glides or wavers.
        phase += kTwoPi * freq / sampleRate;
        if (phase >= kTwoPi) phase = std::fmod(phase, kTwoPi);
        double envelope = layer.attack > 0.0f ? std::min(1.0, t / layer.attack) : 1.0;
        // The decay waits for the attack to end, so the two do not overlap.
        if (t >= layer.attack) decayed *= fall;
        envelope *= decayed;
        envelope *= std::clamp(t / kEdgeFade, 0.0, 1.0);
        envelope *= std::clamp((layer.duration - t) / kEdgeFade, 0.0, 1.0);
        mix[first + i] += value * layer.gain * envelope;
    }
}
}  // namespace

int SynthSampleRate(const SynthRecipe& recipe) { return recipe.sampleRate > 0 ? recipe.sampleRate : 22050; }

std::size_t SynthSampleCount(const SynthRecipe& recipe) {
    // The longest of minLength and the layer ends wins: 0.5 s against a layer ending at 0.3 s
    // gives 11025 samples at 22050 Hz.
    double length = recipe.minLength;
    for (const SynthLayer& layer : recipe.layers) length = std::max(length, static_cast<double>(layer.start + layer.duration));
    return static_cast<std::size_t>(std::lround(length * SynthSampleRate(recipe)));
}

std::shared_ptr<const AudioClip> SynthesizeOnFirstUse(const SynthRecipe& recipe) {
    // The recipe is captured by value because the caller's may be gone when the samples are made.
    // The count must match what Synthesize produces, so both take it from SynthSampleCount.
    return AudioClip::Deferred(recipe.name, SynthSampleRate(recipe), SynthSampleCount(recipe),
                               [recipe] { return Synthesize(recipe).samples; });
}

AudioClip Synthesize(const SynthRecipe& recipe) {
    AudioClip clip;
    clip.name = recipe.name;
    clip.sampleRate = SynthSampleRate(recipe);
    std::vector<double> mix(SynthSampleCount(recipe), 0.0);
    for (const SynthLayer& layer : recipe.layers) MixLayer(layer, clip.sampleRate, mix);
    double peak = 0.0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    // With peak 0.7 the loudest sample lands on 22937. A silent mix gets scale 0, which avoids
    // dividing by zero.
    const double scale = peak > 0.0 ? std::clamp(static_cast<double>(recipe.peak), 0.0, 1.0) * 32767.0 / peak : 0.0;
    clip.samples.reserve(mix.size());
    for (double v : mix) clip.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v * scale, -32767.0, 32767.0))));
    return clip;
}

}  // namespace engine
