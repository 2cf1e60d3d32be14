#pragma once
// Sound in the page: one Web Audio node, an audio worklet that mixes the
// game's voices itself on the browser's audio thread (web/page/mixer.js),
// in place of emscripten's OpenAL, which builds a buffer source and its
// connections in JavaScript for every sound started.
//
// The game and the worklet share a table of voice slots in the program's
// (shared) memory and nothing else: starting, stopping or asking about a
// voice is a few stores and loads here, with no call into JavaScript.
//
// Guarantees, as the OpenAL output's: a pool of kSources voices, a freed
// slot is reused first and, with every slot busy, the oldest one-shot is
// cut (never a loop); a voice is playing from Play until its clip has been
// heard to the end (the worklet says so), or until Stop; voices play centred
// at their own gain. The clips' samples stay alive as long as the output,
// because the worklet reads them where they are.
//
// The slot protocol (both sides, see mixer.js): the game writes a slot's
// fields, then its generation (release); the worklet reads the generation,
// the fields, the generation again, and starts the voice only if the
// generation did not change in between. The worklet writes `finished` (the
// generation it finished) once a one-shot has been mixed to its end; the
// game writes `stopped` (the generation it stopped).
//
// The table, the clips and the worklet are the page's, made at the first
// Open and never freed (the worklet may be reading them at any moment): a
// closed output only stops its voices, and the next one goes on from there.
//
// Before the page's first press the browser keeps the audio context
// suspended: nothing is heard and voices stay playing, as with OpenAL over
// Web Audio.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace web {

class WebAudioOutput : public engine::AudioOutput {
public:
    static constexpr int kSources = 32;

    // The worklet starts in the page (Module.dragonbowStartMixer); nullptr
    // when the page has no Web Audio with audio worklets.
    static std::unique_ptr<WebAudioOutput> Open();
    ~WebAudioOutput() override;
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    std::string Name() const override { return "web audio: mixer worklet"; }
    engine::VoiceId Play(const std::shared_ptr<const engine::AudioClip>& clip, bool loop, float gain,
                         double now) override;
    void Stop(engine::VoiceId voice) override;
    bool IsPlaying(engine::VoiceId voice, double now) const override;
    int ActiveVoices(double now) const override;

    // The table the worklet reads (laid out as mixer.js expects: 32-bit words).
    struct Slot {
        std::atomic<std::uint32_t> generation{0};  // written last by the game
        std::uint32_t samples = 0;                 // address of the clip's int16 samples
        std::uint32_t count = 0;                   // samples
        std::int32_t rate = 0;                     // samples per second
        std::int32_t loop = 0;
        float gain = 1.0f;
        std::atomic<std::uint32_t> stopped{0};   // generation stopped by the game
        std::atomic<std::uint32_t> finished{0};  // generation heard to its end (the worklet)
    };
    static_assert(sizeof(Slot) == 32, "mixer.js reads eight 32-bit words a slot");

private:
    WebAudioOutput() = default;
    int Find(engine::VoiceId voice) const;
};

}  // namespace web
