#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kEdgeFade = 0.005;  // s

double Envelope(const SynthLayer& layer, double t) {
    double e = layer.attack > 0.0f ? std::min(1.0, t / layer.attack) : 1.0;
    if (layer.decay > 0.0f) e *= std::exp(-std::max(0.0, t - layer.attack) / layer.decay);
    e *= std::clamp(t / kEdgeFade, 0.0, 1.0);
    e *= std::clamp((layer.duration - t) / kEdgeFade, 0.0, 1.0);
    return e;
}

// Harmonics of a band-limited square (odd, 1/n) or saw (all, 1/n) up to Nyquist.
double Harmonics(Wave wave, double phase, double freq, int sampleRate) {
    const double nyquist = sampleRate * 0.5;
    double sum = 0.0;
    for (int n = 1; n <= 24 && n * freq < nyquist; ++n) {
        if (wave == Wave::Square && n % 2 == 0) continue;
        sum += std::sin(phase * n) / n;
    }
    return wave == Wave::Square ? sum * 4.0 / 3.141592653589793 : sum * 2.0 / 3.141592653589793;
}

void MixLayer(const SynthLayer& layer, int sampleRate, std::vector<double>& mix) {
    const std::size_t first = static_cast<std::size_t>(std::lround(layer.start * sampleRate));
    const std::size_t count = static_cast<std::size_t>(std::lround(layer.duration * sampleRate));
    const double from = std::max(1.0f, layer.freqFrom), to = std::max(1.0f, layer.freqTo);
    std::uint32_t noise = layer.seed ? layer.seed : 1;
    double phase = 0.0, lowPass = 0.0;
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double freq = from * std::pow(to / from, layer.duration > 0 ? t / layer.duration : 0.0);
        if (layer.vibratoDepth > 0.0f) freq *= 1.0 + layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoHz * t);
        double value = 0.0;
        switch (layer.wave) {
            case Wave::Sine: value = std::sin(phase); break;
            case Wave::Triangle: value = 2.0 / 3.141592653589793 * std::asin(std::sin(phase)); break;
            case Wave::Square:
            case Wave::Saw: value = Harmonics(layer.wave, phase, freq, sampleRate); break;
            case Wave::Noise: {
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                const double white = static_cast<double>(noise) / 2147483648.0 - 1.0;
                const double alpha = 1.0 - std::exp(-kTwoPi * std::min(freq, sampleRate * 0.45) / sampleRate);
                lowPass += alpha * (white - lowPass);
                value = lowPass;
                break;
            }
        }
        phase = std::fmod(phase + kTwoPi * freq / sampleRate, kTwoPi);
        mix[first + i] += value * layer.gain * Envelope(layer, t);
    }
}
}  // namespace

AudioClip Synthesize(const SynthRecipe& recipe) {
    AudioClip clip;
    clip.name = recipe.name;
    clip.sampleRate = recipe.sampleRate > 0 ? recipe.sampleRate : 22050;
    double length = recipe.minLength;
    for (const SynthLayer& layer : recipe.layers) length = std::max(length, static_cast<double>(layer.start + layer.duration));
    std::vector<double> mix(static_cast<std::size_t>(std::lround(length * clip.sampleRate)), 0.0);
    for (const SynthLayer& layer : recipe.layers) MixLayer(layer, clip.sampleRate, mix);
    double peak = 0.0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    const double scale = peak > 0.0 ? std::clamp(static_cast<double>(recipe.peak), 0.0, 1.0) * 32767.0 / peak : 0.0;
    clip.samples.reserve(mix.size());
    for (double v : mix) clip.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v * scale, -32767.0, 32767.0))));
    return clip;
}

}  // namespace engine
