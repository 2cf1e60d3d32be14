#pragma once
// Where sound goes: a device (OpenAL) or nowhere (the silent mixer). Sources
// ask the output in use (see Audio) to play a clip as a voice; voices overlap
// freely, and each is stopped or queried through the id Play returned.
// Times are the engine's real (unscaled) clock, in seconds.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;  // 0: no voice

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // "openal: DEVICE" or "silent".
    virtual std::string Name() const = 0;
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain, double now) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice, double now) const = 0;
    // Voices sounding now.
    virtual int ActiveVoices(double now) const = 0;
};

}  // namespace engine
