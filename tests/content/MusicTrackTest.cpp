// The game's background track: every pattern on one grid, rendered once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "content/MusicTrack.h"

using engine::SequenceRecipe;
using engine::SequenceTrack;

TEST(MusicTrackTest, TheGameTrackRendersEveryTrackOverTheWholeLoop) {
    const SequenceRecipe& recipe = content::MusicRecipe();
    for (const SequenceTrack& track : recipe.tracks) {
        std::istringstream in(track.pattern);
        int steps = 0;
        for (std::string t; in >> t;) ++steps;
        // Eighth notes: two steps a beat, so every track keeps the same grid.
        EXPECT_EQ(steps, 2 * recipe.beats) << track.name;
    }
    const auto& clip = content::MusicTrack();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "music-march");
    EXPECT_NEAR(clip->Length(), recipe.beats * 60.0 / recipe.beatsPerMinute, 1e-3);
    EXPECT_EQ(&content::MusicTrack(), &clip);
    // It is music, not silence, and never clips.
    int loudest = 0;
    for (std::int16_t s : clip->Samples()) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    EXPECT_GT(loudest, 5000);
    EXPECT_LT(loudest, 32767);
}
