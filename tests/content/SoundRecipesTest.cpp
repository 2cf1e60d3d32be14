// The game's synthesised clips: the sample format, lengths that suit each
// cue, no clipping and no clicks, and every clip distinct from every other.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "content/SoundRecipes.h"
#include "engine/audio/Synth.h"

namespace {
std::vector<content::Clip> AllClips() {
    const content::GameClipSet& s = content::GameClips();
    std::vector<content::Clip> all = s.clips;
    for (const auto* set : {&s.humanHurt, &s.humanDie, &s.arrowRelease, &s.arrowImpact, &s.dinoDie, &s.dinoAttack}) {
        all.insert(all.end(), set->begin(), set->end());
    }
    all.push_back(s.wheeltick);
    return all;
}

// Normalised correlation of two clips over their common length.
double Similarity(const engine::AudioClip& a, const engine::AudioClip& b) {
    const std::vector<std::int16_t>& as = a.Samples();
    const std::vector<std::int16_t>& bs = b.Samples();
    const std::size_t n = std::min(as.size(), bs.size());
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ab += static_cast<double>(as[i]) * bs[i];
        aa += static_cast<double>(as[i]) * as[i];
        bb += static_cast<double>(bs[i]) * bs[i];
    }
    return aa > 0 && bb > 0 ? std::abs(ab) / std::sqrt(aa * bb) : 0.0;
}

TEST(SoundRecipesTest, EveryCueHasAWellFormedClip) {
    const content::GameClipSet& s = content::GameClips();
    ASSERT_EQ(s.clips.size(), 8u);
    for (const auto* set : {&s.humanHurt, &s.humanDie, &s.arrowRelease, &s.arrowImpact, &s.dinoDie, &s.dinoAttack}) {
        EXPECT_GE(set->size(), 2u);  // a random cue has something to choose from
    }
    EXPECT_EQ(AllClips().size(), content::SoundRecipes().size());  // no recipe left unused
    for (const content::Clip& c : AllClips()) {
        SCOPED_TRACE(c->name);
        EXPECT_TRUE(c->sampleRate == 22050 || c->sampleRate == 44100);
        EXPECT_GE(c->Length(), 0.04);
        EXPECT_LE(c->Length(), 1.2);  // effects, not music
        int peak = 0;
        double energy = 0;
        const std::vector<std::int16_t>& samples = c->Samples();
        ASSERT_EQ(samples.size(), c->SampleCount());
        for (auto v : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(v)));
            energy += static_cast<double>(v) * v;
        }
        EXPECT_LT(peak, 32000);  // headroom, no clipping
        EXPECT_GT(std::sqrt(energy / samples.size()), 500.0);  // clearly audible
        // No click where the clip starts or stops (or loops, for the tick).
        EXPECT_LT(std::abs(samples.front()), 600);
        EXPECT_LT(std::abs(samples.back()), 600);
    }
    // The fixed cues the player hears most stay short.
    EXPECT_LE(s.clips[2]->Length(), 0.1);   // button click
    EXPECT_NEAR(s.wheeltick->Length(), 0.1, 0.001);  // ten ticks a second when looped
}

TEST(SoundRecipesTest, NoTwoClipsSoundAlike) {
    const auto all = AllClips();
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            EXPECT_NE(all[i]->name, all[j]->name);
            EXPECT_LT(Similarity(*all[i], *all[j]), 0.8) << all[i]->name << " and " << all[j]->name;
        }
    }
}
}  // namespace
