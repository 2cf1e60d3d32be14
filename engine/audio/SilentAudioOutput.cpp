#include "engine/audio/SilentAudioOutput.h"

namespace engine {

VoiceId SilentAudioOutput::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain, double now) {
    (void)gain;
    if (!clip || clip->Empty()) return 0;
    Forget(now);
    const VoiceId id = next++;
    voices[id] = {now, clip->Length(), loop};
    plays.push_back({clip->name, loop, now});
    if (plays.size() > kKeptPlays) plays.pop_front();
    return id;
}

void SilentAudioOutput::Stop(VoiceId voice) { voices.erase(voice); }

bool SilentAudioOutput::IsPlaying(VoiceId voice, double now) const {
    auto it = voices.find(voice);
    if (it == voices.end()) return false;
    const Voice& v = it->second;
    return v.loop || (now >= v.start && now < v.start + v.length);
}

int SilentAudioOutput::ActiveVoices(double now) const {
    int n = 0;
    for (const auto& [id, v] : voices) n += IsPlaying(id, now) ? 1 : 0;
    return n;
}

// Finished one-shots are dropped so a long run keeps a small table.
void SilentAudioOutput::Forget(double now) {
    for (auto it = voices.begin(); it != voices.end();) {
        const Voice& v = it->second;
        it = !v.loop && now >= v.start + v.length ? voices.erase(it) : std::next(it);
    }
}

}  // namespace engine
