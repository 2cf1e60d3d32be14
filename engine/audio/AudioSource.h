#pragma once
// A sound source on a node. Play() starts the source's own clip from the
// beginning (a second Play restarts it), Stop() ends it; PlayOneShot() plays
// any clip as a separate voice, so one-shots overlap freely with each other
// and with the clip. Voices end when the source is destroyed.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;

    void Play();
    void Stop();
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
    // The source's own clip is sounding (one-shots do not count).
    bool isPlaying() const;

    const char* ClassName() const override { return "AudioSource"; }
    void OnDestroy() override;

private:
    VoiceId voice = 0;
    std::vector<VoiceId> oneShots;
};

}  // namespace engine
