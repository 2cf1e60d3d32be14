/*
 * Keeps a table of pretended voices and answers from clip lengths and the caller's clock whether
 * each would still be sounding.
 */
#include "engine/audio/SilentAudioOutput.h"

#include <algorithm>

#include "engine/core/KeptRecent.h"

namespace engine {

VoiceId SilentAudioOutput::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain, double now) {
    (void)gain;
    if (!clip || clip->Empty()) return 0;
    // Dropping finished voices first keeps the table short; a null or empty clip has already
    // returned without using up an id.
    Forget(now);
    const VoiceId id = next++;
    voices.push_back({id, {now, clip->Length(), loop}});
    // The entry may be a reused one, so each of its fields must be set.
    Played& played = NextKept(plays, kKeptPlays);
    played.clip.assign(clip->name);
    played.loop = loop;
    played.time = now;
    return id;
}

SilentAudioOutput::Voices::const_iterator SilentAudioOutput::Find(VoiceId voice) const {
    // Binary search relies on ids rising: Play appends growing ids, and erasing keeps the order.
    const auto it = std::lower_bound(voices.begin(), voices.end(), voice,
                                     [](const std::pair<VoiceId, Voice>& v, VoiceId id) { return v.first < id; });
    return it != voices.end() && it->first == voice ? it : voices.end();
}

void SilentAudioOutput::Stop(VoiceId voice) {
    const auto it = Find(voice);
    if (it != voices.end()) voices.erase(it);
}

bool SilentAudioOutput::IsPlaying(VoiceId voice, double now) const {
    const auto it = Find(voice);
    if (it == voices.end()) return false;
    return it->second.Sounding(now);
}

int SilentAudioOutput::ActiveVoices(double now) const {
    int n = 0;
    for (const auto& [id, v] : voices) n += v.Sounding(now) ? 1 : 0;
    return n;
}

// Finished one-shots are dropped so a long run keeps a small table.
void SilentAudioOutput::Forget(double now) {
    std::erase_if(voices, [now](const std::pair<VoiceId, Voice>& entry) {
        const Voice& v = entry.second;
        // A one-shot of 0.5 s started at 10 is dropped from 10.5 on; a loop stays until Stop.
        return !v.loop && now >= v.start + v.length;
    });
}

}  // namespace engine
