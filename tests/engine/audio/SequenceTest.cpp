// The music sequencer: note names, the loop's length and seam, what a typo
// in a pattern does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/audio/Sequence.h"

using namespace engine;

namespace {
SequenceRecipe OneTrack(const std::string& pattern, int beats = 4) {
    SequenceRecipe r;
    r.name = "test";
    r.beatsPerMinute = 120.0f;
    r.beats = beats;
    r.tracks = {{"lead", SequenceInstrument{Wave::Sine, 1.0f, 0.005f, 0.0f, 0.0f}, pattern}};
    return r;
}

double Energy(const AudioClip& clip, double from, double to) {
    double sum = 0.0;
    for (auto i = static_cast<std::size_t>(from * clip.sampleRate); i < static_cast<std::size_t>(to * clip.sampleRate); ++i) {
        sum += std::abs(clip.samples[i]);
    }
    return sum;
}
}  // namespace

TEST(SequenceTest, NoteNamesGiveEqualTemperament) {
    struct Case {
        const char* note;
        double hz;
    };
    for (const Case& c : {Case{"A4", 440.0}, Case{"A3", 220.0}, Case{"C4", 261.63}, Case{"A#4", 466.16},
                          Case{"Bb4", 466.16}, Case{"E2", 82.41}, Case{"C8", 4186.01}}) {
        EXPECT_NEAR(NoteFrequency(c.note), c.hz, 0.01) << c.note;
    }
    for (const char* bad : {"", "H4", "A", "A44", "a4", "A#", "Ax4", "A9"}) {
        EXPECT_THROW(NoteFrequency(bad), std::invalid_argument) << '"' << bad << '"';
    }
}

TEST(SequenceTest, TheLoopLastsItsBeatsAndNotesSoundOnTheirSteps) {
    // Four steps over four beats at 120 bpm: a note on the second step only.
    const AudioClip clip = RenderSequence(OneTrack(". A4 . ."));
    EXPECT_EQ(clip.samples.size(), 2u * 22050u);
    EXPECT_EQ(Energy(clip, 0.0, 0.49), 0.0);
    EXPECT_GT(Energy(clip, 0.5, 0.99), 0.0);
    EXPECT_EQ(Energy(clip, 1.01, 2.0), 0.0);
    // A hold makes the note sound through the next step.
    const AudioClip held = RenderSequence(OneTrack(". A4 - ."));
    EXPECT_GT(Energy(held, 1.0, 1.49), 0.0);
    EXPECT_EQ(Energy(held, 1.52, 2.0), 0.0);
    // The same recipe, the same samples.
    EXPECT_EQ(RenderSequence(OneTrack(". A4 - .")).samples, held.samples);
}

TEST(SequenceTest, ANoteRunningPastTheEndWrapsToTheStartSoTheLoopHasNoSeam) {
    SequenceRecipe r = OneTrack(". . . A4");
    r.tracks[0].instrument.release = 0.25f;
    const AudioClip clip = RenderSequence(r);
    EXPECT_EQ(clip.samples.size(), 2u * 22050u);
    EXPECT_GT(Energy(clip, 0.0, 0.2), 0.0);   // the tail, wrapped
    EXPECT_EQ(Energy(clip, 0.3, 1.49), 0.0);  // nothing else before the note
}

TEST(SequenceTest, ATypoInAPatternIsAnErrorNamingTrackAndStep) {
    struct Case {
        const char* pattern;
        const char* says;
    };
    for (const Case& c : {Case{"A4 . X4 .", "track \"lead\" step 3"}, Case{"- A4 . .", "track \"lead\" step 1"},
                          Case{"A4 . . a4", "step 4"}}) {
        try {
            RenderSequence(OneTrack(c.pattern));
            ADD_FAILURE() << c.pattern << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}
