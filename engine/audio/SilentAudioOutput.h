#pragma once
// The output of headless runs, tests and machines without a sound device:
// nothing is heard, but every voice is kept as if it sounded (a one-shot for
// its clip's length, a loop until stopped), so what plays and when can be
// checked. The most recent plays are kept in order.
//
// A play costs no allocation once the kept plays are full: the oldest
// entry's name is written over, and the voices are a list in id order (ids
// only grow), short because finished one-shots are dropped at every play.
#include <deque>
#include <utility>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class SilentAudioOutput : public AudioOutput {
public:
    struct Played {
        std::string clip;
        bool loop = false;
        double time = 0.0;
    };
    static constexpr std::size_t kKeptPlays = 200;

    // Voice ids start at `firstVoice` (an output that falls back here keeps its ids apart).
    explicit SilentAudioOutput(VoiceId firstVoice = 1) : next(firstVoice ? firstVoice : 1) {}

    std::string Name() const override { return "silent"; }
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain, double now) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice, double now) const override;
    int ActiveVoices(double now) const override;

    const std::deque<Played>& Plays() const { return plays; }

private:
    struct Voice {
        double start = 0.0;
        double length = 0.0;
        bool loop = false;
        bool Sounding(double now) const { return loop || (now >= start && now < start + length); }
    };
    void Forget(double now);
    using Voices = std::vector<std::pair<VoiceId, Voice>>;
    // The voice's entry, or end().
    Voices::const_iterator Find(VoiceId voice) const;

    Voices voices;  // by id
    std::deque<Played> plays;
    VoiceId next = 1;
};

}  // namespace engine
