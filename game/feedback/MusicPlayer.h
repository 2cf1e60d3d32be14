#pragma once
// The background music: one looped track on a source of its own, sounding
// while the menus' music switch is on, the application is not paused and no
// full-screen advertisement covers the game. Any of those ending stops it;
// when all hold again the track starts over from its beginning.
//
// The track is the source's own clip; give it a deferred one
// (AudioClip::Deferred) and it is rendered only when an output that is heard
// first plays it, so neither a run with music off nor a headless run on the
// silent mixer pays for it. Time scale does not matter: music goes on while
// a panel holds the game clock.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class MusicPlayer : public engine::Component {
public:
    static engine::Ref<MusicPlayer> instance;

    // The looping source whose clip is the track.
    engine::Ref<engine::AudioSource> music;

    // The music is sounding now.
    bool Playing() const;
    // The track's clip name ("" without one).
    std::string ClipName() const;

    const char* ClassName() const override { return "MusicPlayer"; }
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool pausedNow) override;
    void OnDestroy() override;

private:
    bool ShouldSound() const;

    bool paused = false;
};

}  // namespace game
