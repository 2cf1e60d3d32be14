// The recipe synthesiser: pitch, glides, lengths, normalisation, clean edges
// and repeatability.
#include <gtest/gtest.h>

#include <cmath>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/audio/Synth.h"

using namespace engine;

namespace {
// Sign changes per second over [from, to) seconds.
double CrossingRate(const AudioClip& clip, double from, double to) {
    const auto a = static_cast<std::size_t>(from * clip.sampleRate), b = static_cast<std::size_t>(to * clip.sampleRate);
    int n = 0;
    for (std::size_t i = a + 1; i < b && i < clip.samples.size(); ++i) n += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
    return n / (to - from);
}

SynthRecipe OneLayer(SynthLayer layer, float peak = 0.5f) {
    SynthRecipe r;
    r.name = "test";
    r.peak = peak;
    r.layers = {layer};
    return r;
}

TEST(SynthTest, PitchAndGlidesComeOutAsAsked) {
    struct Case {
        Wave wave;
        float from, to;
        double firstHalfHz, secondHalfHz;
    };
    for (const Case& c : {Case{Wave::Sine, 440, 440, 440, 440}, Case{Wave::Triangle, 300, 300, 300, 300},
                          Case{Wave::Saw, 220, 220, 220, 220}, Case{Wave::Sine, 200, 800, 289, 577}}) {
        SynthLayer l;
        l.wave = c.wave;
        l.duration = 1.0f;
        l.freqFrom = c.from;
        l.freqTo = c.to;
        const AudioClip clip = Synthesize(OneLayer(l));
        EXPECT_EQ(clip.samples.size(), 22050u);
        // Two sign changes per period; a glide's mean frequency over each half.
        EXPECT_NEAR(CrossingRate(clip, 0.0, 0.5) / 2, c.firstHalfHz, c.firstHalfHz * 0.06);
        EXPECT_NEAR(CrossingRate(clip, 0.5, 1.0) / 2, c.secondHalfHz, c.secondHalfHz * 0.06);
    }
}

TEST(SynthTest, MixIsNormalisedWithCleanEdgesAndRepeats) {
    SynthRecipe r;
    r.name = "mix";
    r.peak = 0.6f;
    r.minLength = 0.5f;
    SynthLayer a;
    a.duration = 0.2f;
    a.gain = 5.0f;  // gains are relative: the mix is scaled to the peak anyway
    SynthLayer n;
    n.wave = Wave::Noise;
    n.start = 0.1f;
    n.duration = 0.2f;
    n.freqFrom = n.freqTo = 3000.0f;
    n.seed = 7;
    r.layers = {a, n};
    const AudioClip clip = Synthesize(r);
    EXPECT_EQ(clip.name, "mix");
    EXPECT_NEAR(clip.Length(), 0.5, 1e-3);  // padded to minLength
    int peak = 0;
    for (auto s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_NEAR(peak, 0.6 * 32767, 2);
    EXPECT_LT(std::abs(clip.samples.front()), 200);
    for (std::size_t i = static_cast<std::size_t>(0.31 * 22050); i < clip.samples.size(); ++i) ASSERT_EQ(clip.samples[i], 0);
    EXPECT_EQ(Synthesize(r).samples, clip.samples);
    r.layers[1].seed = 8;
    EXPECT_NE(Synthesize(r).samples, clip.samples);  // noise follows its seed
}

TEST(SynthTest, EmptyRecipeIsSilentNotBroken) {
    SynthRecipe r;
    r.minLength = 0.1f;
    const AudioClip clip = Synthesize(r);
    EXPECT_EQ(clip.samples.size(), 2205u);
    for (auto s : clip.samples) ASSERT_EQ(s, 0);
}
// A clip synthesised on first use tells its length at once and gives, when
// asked, exactly the samples Synthesize gives, made once however many ask.
TEST(SynthTest, OnFirstUseGivesTheSameSamplesOnlyWhenAsked) {
    SynthRecipe r;
    r.name = "late";
    r.sampleRate = 44100;
    r.minLength = 0.05f;
    SynthLayer saw;
    saw.wave = Wave::Saw;
    saw.start = 0.02f;
    saw.duration = 0.11f;
    saw.freqFrom = 300.0f;
    saw.freqTo = 900.0f;
    saw.vibratoHz = 6.0f;
    saw.vibratoDepth = 0.05f;
    r.layers = {saw};
    const AudioClip now = Synthesize(r);
    const std::shared_ptr<const AudioClip> later = SynthesizeOnFirstUse(r);
    EXPECT_FALSE(later->SamplesMade());
    EXPECT_EQ(later->name, "late");
    EXPECT_EQ(later->sampleRate, 44100);
    EXPECT_EQ(later->SampleCount(), now.samples.size());
    EXPECT_DOUBLE_EQ(later->Length(), now.Length());
    EXPECT_FALSE(later->SamplesMade());  // telling the length made nothing
    EXPECT_EQ(later->Samples(), now.samples);
    EXPECT_TRUE(later->SamplesMade());
    EXPECT_EQ(AudioClip(*later).Samples(), now.samples);  // a copy shares them

    // Several threads asking at once: one makes them, all read the same.
    std::atomic<int> made{0};
    const auto shared = AudioClip::Deferred("shared", 22050, 3, [&made] {
        ++made;
        return std::vector<std::int16_t>{1, 2, 3};
    });
    std::vector<std::thread> askers;
    std::vector<const std::vector<std::int16_t>*> seen(4, nullptr);
    for (int i = 0; i < 4; ++i) askers.emplace_back([&, i] { seen[i] = &shared->Samples(); });
    for (auto& t : askers) t.join();
    EXPECT_EQ(made.load(), 1);
    for (const auto* s : seen) EXPECT_EQ(*s, (std::vector<std::int16_t>{1, 2, 3}));
}

// A maker that breaks its promise of a length is held to it: what an output
// plays is as long as the clip said it was.
TEST(SynthTest, DeferredClipKeepsItsPromisedLength) {
    const auto shortOne = AudioClip::Deferred("short", 22050, 4, [] { return std::vector<std::int16_t>{9, 9}; });
    EXPECT_EQ(shortOne->Samples(), (std::vector<std::int16_t>{9, 9, 0, 0}));
    const auto longOne = AudioClip::Deferred("long", 22050, 1, [] { return std::vector<std::int16_t>{5, 6, 7}; });
    EXPECT_EQ(longOne->Samples(), (std::vector<std::int16_t>{5}));
    const auto none = AudioClip::Deferred("none", 22050, 0, nullptr);
    EXPECT_TRUE(none->Empty());
    EXPECT_TRUE(none->Samples().empty());
}
}  // namespace
