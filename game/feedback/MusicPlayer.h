#pragma once
// The background music: one looped track on a source of its own, sounding
// while the menus' music switch is on, the application is not paused and no
// full-screen advertisement covers the game. Any of those ending stops it;
// when all hold again the track starts over from its beginning.
//
// The track is asked for (and so rendered) only the first time the music is
// to sound, so a run with music off never pays for it. Time scale does not
// matter: music goes on while a panel holds the game clock.
#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class MusicPlayer : public engine::Component {
public:
    static engine::Ref<MusicPlayer> instance;

    // The looping source the track plays on.
    engine::Ref<engine::AudioSource> music;
    // Gives the track; called once, the first time it is needed.
    std::function<std::shared_ptr<const engine::AudioClip>()> track;

    // The music is sounding now.
    bool Playing() const;
    // The track's clip name ("" before it was first needed).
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
