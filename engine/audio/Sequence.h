#pragma once
// A looped piece of music written as patterns of notes, rendered into one
// clip that loops without a seam.
//
// A sequence has a tempo and a length in beats; each track plays one
// instrument (a synthesiser voice: wave, attack, decay, gain) through a
// pattern of steps. A pattern is text, one token a step, separated by spaces:
// a note name with its octave ("C4", "F#3", "Bb2") starts a note, "." rests,
// "-" holds the note before it one step longer. The steps of every track
// divide the loop evenly, so a track of 32 tokens over 16 beats plays eighth
// notes.
//
// Rendering: every distinct (pitch, length) note of a track is rendered once
// by the sequencer's own cheap oscillators (sine by recurrence, triangle,
// low-passed noise; no per-sample sin, so a whole loop costs a few
// instructions a sample) and then mixed in at each of its steps; a note still
// sounding at the loop's end wraps to its start, so the loop has no click.
// The mix is normalised to `peak`. The same sequence always gives the same
// samples.
// A token that is not a note, a rest or a hold is an error (std::invalid_argument
// naming the track and the step), so a typo never plays as silence.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace engine {

struct SequenceInstrument {
    Wave wave = Wave::Triangle;  // Sine, Triangle or Noise (Square and Saw play as Triangle)
    float gain = 1.0f;
    float attack = 0.005f;  // s
    float decay = 0.0f;     // s, time constant; 0 holds
    float release = 0.05f;  // s sounding past the note's last step, fading out
};

struct SequenceTrack {
    std::string name;
    SequenceInstrument instrument;
    std::string pattern;
};

struct SequenceRecipe {
    std::string name;
    int sampleRate = 22050;
    float beatsPerMinute = 120.0f;
    int beats = 16;  // the loop's length
    float peak = 0.5f;
    std::vector<SequenceTrack> tracks;
};

// Frequency of a note name ("A4" = 440 Hz, equal temperament); throws
// std::invalid_argument for anything else.
float NoteFrequency(const std::string& note);

// The loop's length in samples, known without rendering it.
std::size_t SequenceLength(const SequenceRecipe& recipe);

AudioClip RenderSequence(const SequenceRecipe& recipe);

}  // namespace engine
