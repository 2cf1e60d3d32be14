#include "content/MusicTrack.h"

namespace content {

const engine::SequenceRecipe& MusicRecipe() {
    // A light march in C major, 8 bars at 116 beats per minute (about 16.6 s
    // a loop): I - vi - IV - V twice, the tune answering itself in the
    // second half. Soft enough to sit under the effects, which play at full
    // gain over it.
    static const engine::SequenceRecipe recipe = [] {
        engine::SequenceRecipe r;
        r.name = "music-march";
        r.beatsPerMinute = 116.0f;
        r.beats = 32;
        r.peak = 0.32f;
        engine::SequenceInstrument bass{engine::Wave::Triangle, 1.0f, 0.01f, 0.35f, 0.05f};
        engine::SequenceInstrument lead{engine::Wave::Triangle, 0.55f, 0.01f, 0.3f, 0.08f};
        engine::SequenceInstrument chord{engine::Wave::Sine, 0.3f, 0.01f, 0.12f, 0.08f};
        engine::SequenceInstrument tick{engine::Wave::Noise, 0.12f, 0.002f, 0.03f, 0.02f};
        // Eighth notes: 64 steps over 32 beats. The bass walks on beats one
        // and three, the chord answers on two and four (the march's
        // oom-pah), the tune rides over both.
        r.tracks = {
            {"bass", bass,
             "C3 - . . G2 - . .  A2 - . . E2 - . .  F2 - . . C3 - . .  G2 - . . D3 - . . "
             "C3 - . . G2 - . .  A2 - . . E2 - . .  F2 - . . C3 - . .  G2 - . . G2 . G2 . "},
            {"lead", lead,
             "E4 - G4 . C5 - G4 .  A4 - E4 . C4 - E4 .  F4 - A4 . C5 - A4 .  G4 - - - B4 - D5 . "
             "E5 - C5 . G4 - C5 .  A4 - C5 . E5 - C5 .  A4 - F4 . C5 - A4 .  G4 - D4 - C4 - - - "},
            {"chord-root", chord,
             ". . C4 . . . C4 .  . . A3 . . . A3 .  . . F3 . . . F3 .  . . G3 . . . G3 . "
             ". . C4 . . . C4 .  . . A3 . . . A3 .  . . F3 . . . F3 .  . . G3 . . . . . "},
            {"chord-third", chord,
             ". . E4 . . . E4 .  . . C4 . . . C4 .  . . A3 . . . A3 .  . . B3 . . . B3 . "
             ". . E4 . . . E4 .  . . C4 . . . C4 .  . . A3 . . . A3 .  . . B3 . . . . . "},
            {"chord-fifth", chord,
             ". . G4 . . . G4 .  . . E4 . . . E4 .  . . C4 . . . C4 .  . . D4 . . . D4 . "
             ". . G4 . . . G4 .  . . E4 . . . E4 .  . . C4 . . . C4 .  . . D4 . . . . . "},
            {"tick", tick,
             ". . C8 . . . C8 .  . . C8 . . . C8 .  . . C8 . . . C8 .  . . C8 . . . C8 . "
             ". . C8 . . . C8 .  . . C8 . . . C8 .  . . C8 . . . C8 .  . . C8 . C8 . C8 . "},
        };
        return r;
    }();
    return recipe;
}

const std::shared_ptr<const engine::AudioClip>& MusicTrack() {
    static const std::shared_ptr<const engine::AudioClip> track = [] {
        const engine::SequenceRecipe& recipe = MusicRecipe();
        return engine::AudioClip::Deferred(recipe.name, recipe.sampleRate, engine::SequenceLength(recipe),
                                           [&recipe] { return engine::RenderSequence(recipe).samples; });
    }();
    return track;
}

}  // namespace content
