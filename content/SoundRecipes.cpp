#include "content/SoundRecipes.h"

#include <map>
#include <stdexcept>

namespace content {
namespace {
using engine::SynthLayer;
using engine::SynthRecipe;
using engine::Wave;

// A pitched note: start, length, frequency, gain, decay.
SynthLayer Note(Wave wave, float start, float length, float hz, float gain, float decay, float glideTo = 0.0f) {
    SynthLayer l;
    l.wave = wave;
    l.start = start;
    l.duration = length;
    l.freqFrom = hz;
    l.freqTo = glideTo > 0.0f ? glideTo : hz;
    l.gain = gain;
    l.decay = decay;
    return l;
}

SynthLayer Noise(float start, float length, float cutoffFrom, float cutoffTo, float gain, float decay, std::uint32_t seed,
                 float attack = 0.002f) {
    SynthLayer l = Note(Wave::Noise, start, length, cutoffFrom, gain, decay, cutoffTo);
    l.seed = seed;
    l.attack = attack;
    return l;
}

SynthLayer Vibrato(SynthLayer l, float hz, float depth) {
    l.vibratoHz = hz;
    l.vibratoDepth = depth;
    return l;
}

SynthLayer Attack(SynthLayer l, float attack) {
    l.attack = attack;
    return l;
}

// A coin: two bright partials a fourth apart.
void Coin(std::vector<SynthLayer>& layers, float at, float hz, float gain) {
    layers.push_back(Note(Wave::Sine, at, 0.25f, hz, gain, 0.07f));
    layers.push_back(Note(Wave::Sine, at + 0.04f, 0.3f, hz * 1.335f, gain * 0.8f, 0.09f));
}

std::vector<SynthRecipe> Build() {
    std::vector<SynthRecipe> r;
    auto add = [&](const char* name, std::vector<SynthLayer> layers, float minLength = 0.0f) {
        SynthRecipe recipe;
        recipe.name = name;
        recipe.layers = std::move(layers);
        recipe.minLength = minLength;
        r.push_back(std::move(recipe));
    };

    // A bright rising C-major arpeggio that rings out.
    add("win-fanfare", {Note(Wave::Triangle, 0.00f, 0.30f, 523.3f, 0.8f, 0.15f), Note(Wave::Triangle, 0.14f, 0.30f, 659.3f, 0.8f, 0.15f),
                        Note(Wave::Triangle, 0.28f, 0.30f, 784.0f, 0.8f, 0.15f), Note(Wave::Triangle, 0.42f, 0.68f, 1046.5f, 0.9f, 0.25f),
                        Note(Wave::Sine, 0.42f, 0.68f, 2093.0f, 0.25f, 0.18f), Note(Wave::Sine, 0.42f, 0.68f, 523.3f, 0.35f, 0.3f)});
    // Three falling minor notes, the last one sagging.
    add("fail-descend", {Note(Wave::Triangle, 0.00f, 0.32f, 392.0f, 0.8f, 0.2f), Note(Wave::Triangle, 0.28f, 0.32f, 311.1f, 0.8f, 0.2f),
                         Vibrato(Note(Wave::Triangle, 0.56f, 0.5f, 261.6f, 0.9f, 0.3f, 233.1f), 5.0f, 0.015f),
                         Note(Wave::Saw, 0.56f, 0.5f, 130.8f, 0.15f, 0.25f, 116.5f)});
    // A short, dry tick of noise on a tiny falling blip.
    add("ui-click", {Noise(0.0f, 0.015f, 6000.0f, 3000.0f, 0.5f, 0.004f, 11), Note(Wave::Sine, 0.0f, 0.045f, 1800.0f, 0.6f, 0.012f, 1200.0f)});
    std::vector<SynthLayer> cascade;
    const float cascadeNotes[] = {1568.0f, 1760.0f, 1976.0f, 2093.0f, 2349.0f, 2637.0f};
    for (int i = 0; i < 6; ++i) Coin(cascade, 0.07f * static_cast<float>(i), cascadeNotes[i], 0.5f);
    add("coins-cascade", cascade);
    std::vector<SynthLayer> purchase{Noise(0.0f, 0.05f, 4000.0f, 2000.0f, 0.35f, 0.015f, 23)};
    Coin(purchase, 0.05f, 1568.0f, 0.6f);
    Coin(purchase, 0.11f, 2093.0f, 0.6f);
    add("coin-purchase", purchase);
    // Air rushing past: noise whose filter opens, over a rising hum.
    add("level-whoosh", {Noise(0.0f, 0.55f, 300.0f, 3500.0f, 1.0f, 0.0f, 37, 0.25f),
                         Attack(Note(Wave::Sine, 0.0f, 0.55f, 180.0f, 0.25f, 0.0f, 360.0f), 0.25f)});
    // A soft upward pop when a unit is lifted.
    add("unit-pickup", {Note(Wave::Sine, 0.0f, 0.12f, 480.0f, 0.8f, 0.05f, 900.0f), Note(Wave::Triangle, 0.0f, 0.12f, 960.0f, 0.25f, 0.04f, 1800.0f)});
    // A sweep up with sparkles on top.
    add("merge-sparkle", {Note(Wave::Sine, 0.0f, 0.35f, 600.0f, 0.6f, 0.15f, 1800.0f), Note(Wave::Sine, 0.10f, 0.30f, 1318.5f, 0.4f, 0.1f),
                          Note(Wave::Sine, 0.18f, 0.30f, 1568.0f, 0.4f, 0.1f), Note(Wave::Sine, 0.26f, 0.34f, 2093.0f, 0.4f, 0.12f)});
    // An archer's grunt: a buzzy falling voice with a breath.
    for (int v = 0; v < 2; ++v) {
        const float pitch = v == 0 ? 220.0f : 262.0f;
        add(v == 0 ? "archer-hurt-1" : "archer-hurt-2",
            {Vibrato(Note(Wave::Saw, 0.0f, 0.18f, pitch, 0.7f, 0.07f, pitch * 0.78f), 28.0f, 0.04f),
             Noise(0.0f, 0.06f, 1200.0f, 800.0f, 0.3f, 0.02f, 41u + static_cast<std::uint32_t>(v))});
    }
    // An archer falls: a long falling cry, then a body hitting the ground.
    for (int v = 0; v < 2; ++v) {
        const float pitch = v == 0 ? 300.0f : 340.0f;
        add(v == 0 ? "archer-die-1" : "archer-die-2",
            {Vibrato(Note(Wave::Saw, 0.0f, 0.48f, pitch, 0.6f, 0.22f, pitch * 0.37f), 9.0f, 0.03f),
             Note(Wave::Sine, 0.45f, 0.3f, 95.0f, 0.9f, 0.08f, 45.0f), Noise(0.45f, 0.12f, 500.0f, 200.0f, 0.4f, 0.04f, 51u + static_cast<std::uint32_t>(v))});
    }
    // A bowstring's twang: a plucked, slightly falling note and the snap of release.
    for (int v = 0; v < 2; ++v) {
        const float pitch = v == 0 ? 330.0f : 392.0f;
        add(v == 0 ? "bow-twang-1" : "bow-twang-2",
            {Vibrato(Note(Wave::Triangle, 0.0f, 0.3f, pitch, 0.8f, 0.08f, pitch * 0.94f), 14.0f, 0.03f),
             Note(Wave::Sine, 0.0f, 0.3f, pitch * 2.0f, 0.25f, 0.05f), Noise(0.0f, 0.02f, 3000.0f, 3000.0f, 0.35f, 0.006f, 61u + static_cast<std::uint32_t>(v))});
    }
    // An arrow strikes: a dull thud with a short crack.
    for (int v = 0; v < 2; ++v) {
        const float pitch = v == 0 ? 160.0f : 205.0f;
        add(v == 0 ? "arrow-thud-1" : "arrow-thud-2",
            {Note(Wave::Sine, 0.0f, 0.15f, pitch, 0.9f, 0.04f, pitch * 0.38f), Noise(0.0f, 0.03f, 1500.0f, 700.0f, 0.45f, 0.01f, 71u + static_cast<std::uint32_t>(v))});
    }
    // A dragon's dying roar sinks into a heavy fall.
    for (int v = 0; v < 2; ++v) {
        const float pitch = v == 0 ? 140.0f : 120.0f;
        add(v == 0 ? "dragon-die-1" : "dragon-die-2",
            {Attack(Vibrato(Note(Wave::Saw, 0.0f, 0.85f, pitch, 0.7f, 0.35f, pitch * 0.36f), 7.0f, 0.08f), 0.04f),
             Noise(0.0f, 0.85f, 700.0f, 200.0f, 0.45f, 0.35f, 81u + static_cast<std::uint32_t>(v), 0.04f),
             Note(Wave::Sine, 0.7f, 0.3f, 70.0f, 0.9f, 0.1f, 35.0f)});
    }
    // A dragon's bite: a short snarl.
    for (int v = 0; v < 2; ++v) {
        const float pitch = v == 0 ? 110.0f : 135.0f;
        add(v == 0 ? "dragon-roar-1" : "dragon-roar-2",
            {Attack(Vibrato(Note(Wave::Saw, 0.0f, 0.4f, pitch, 0.7f, 0.18f, pitch * 0.8f), 11.0f, 0.1f), 0.04f),
             Noise(0.0f, 0.4f, 900.0f, 500.0f, 0.5f, 0.15f, 91u + static_cast<std::uint32_t>(v), 0.04f)});
    }
    // One tick of the reward dial, padded to the dial's tick rate (the source loops it).
    add("dial-tick", {Noise(0.0f, 0.008f, 5000.0f, 5000.0f, 0.4f, 0.002f, 101), Note(Wave::Sine, 0.0f, 0.025f, 2500.0f, 0.6f, 0.006f)},
        0.1f);
    return r;
}
}  // namespace

const std::vector<engine::SynthRecipe>& SoundRecipes() {
    static const std::vector<engine::SynthRecipe> recipes = Build();
    return recipes;
}

const GameClipSet& GameClips() {
    static const GameClipSet set = [] {
        std::map<std::string, Clip> byName;
        for (const engine::SynthRecipe& recipe : SoundRecipes()) {
            byName[recipe.name] = engine::SynthesizeOnFirstUse(recipe);
        }
        auto clip = [&](const std::string& name) {
            auto it = byName.find(name);
            if (it == byName.end()) throw std::logic_error("no sound recipe named " + name);
            return it->second;
        };
        GameClipSet s;
        s.clips = {clip("win-fanfare"), clip("fail-descend"), clip("ui-click"), clip("coins-cascade"),
                   clip("coin-purchase"), clip("level-whoosh"), clip("unit-pickup"), clip("merge-sparkle")};
        s.humanHurt = {clip("archer-hurt-1"), clip("archer-hurt-2")};
        s.humanDie = {clip("archer-die-1"), clip("archer-die-2")};
        s.arrowRelease = {clip("bow-twang-1"), clip("bow-twang-2")};
        s.arrowImpact = {clip("arrow-thud-1"), clip("arrow-thud-2")};
        s.dinoDie = {clip("dragon-die-1"), clip("dragon-die-2")};
        s.dinoAttack = {clip("dragon-roar-1"), clip("dragon-roar-2")};
        s.wheeltick = clip("dial-tick");
        return s;
    }();
    return set;
}

}  // namespace content
