#pragma once
// The background music: one looped track on a source of its own, sounding
// while the menus' music switch is on, the application is not paused and no
// full-screen advertisement covers the game. Any of those ending stops it;
// when all hold again the track starts over from its beginning.
//
// The track is asked for (and so rendered) only the first time the music is
// to sound on an output that is heard, so a run with music off, and a
// headless run on the silent mixer (which keeps a looping voice by its clip
// alone and never reads samples), never pays for it: there a one-sample
// clip of the track's name stands in. Time scale does not matter: music goes
// on while a panel holds the game clock.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class MusicPlayer : public engine::Component {
public:
    static engine::Ref<MusicPlayer> instance;

    // The looping source the track plays on.
    engine::Ref<engine::AudioSource> music;
    // Gives the track; called once, the first time it is heard.
    std::function<std::shared_ptr<const engine::AudioClip>()> track;
    // The track's name, for the stand-in on a silent output.
    std::string trackName;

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
    std::shared_ptr<const engine::AudioClip> ClipFor(const engine::AudioOutput& output);

    std::shared_ptr<const engine::AudioClip> rendered;
    std::shared_ptr<const engine::AudioClip> standIn;

    bool paused = false;
};

}  // namespace game
