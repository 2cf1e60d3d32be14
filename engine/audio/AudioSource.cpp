/*
 * Plays sounds through whichever output Audio holds at the time of the call, keeping only voice
 * ids: one for the source's own clip and a list for one-shots.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
double Now() { return Engine::HasCurrent() ? Engine::Current().TimeNow().unscaledTime : 0.0; }
}  // namespace

void AudioSource::Play() {
    AudioOutput& out = Audio::Output();
    if (voice) out.Stop(voice);
    // Loop and volume are passed at the start, so later changes to them wait for the next Play.
    voice = clip ? out.Play(clip, loop, volume, Now()) : 0;
}

void AudioSource::Stop() {
    if (voice) Audio::Output().Stop(voice);
    voice = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioOutput& out = Audio::Output();
    const double now = Now();
    // Finished one-shots are forgotten, so the list stays as long as what sounds.
    oneShots.erase(std::remove_if(oneShots.begin(), oneShots.end(), [&](VoiceId v) { return !out.IsPlaying(v, now); }),
                   oneShots.end());
    // The gain is a product: volume 0.5 with scale 0.5 plays at 0.25. An id of 0 means no voice
    // and is not kept.
    if (VoiceId v = out.Play(oneShot, false, volume * volumeScale, now)) oneShots.push_back(v);
}

bool AudioSource::isPlaying() const { return voice && Audio::Output().IsPlaying(voice, Now()); }

void AudioSource::OnDestroy() {
    AudioOutput& out = Audio::Output();
    if (voice) out.Stop(voice);
    for (VoiceId v : oneShots) out.Stop(v);
    voice = 0;
    oneShots.clear();
}

}  // namespace engine
