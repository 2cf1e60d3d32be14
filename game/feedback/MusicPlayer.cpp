#include "game/feedback/MusicPlayer.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "game/level/AdsHooks.h"
#include "game/level/MenuHooks.h"

namespace game {

engine::Ref<MusicPlayer> MusicPlayer::instance;

void MusicPlayer::Awake() { instance = engine::Ref<MusicPlayer>(this); }

void MusicPlayer::OnDestroy() {
    if (music) music->Stop();
}

bool MusicPlayer::ShouldSound() const {
    if (paused || !MenuHooks::MusicOn()) return false;
    const AdsHooks* ads = AdsHooks::Instance();
    return !(ads && ads->FullScreenAdOnScreen());
}

void MusicPlayer::Update() {
    if (!music) return;
    const bool sounding = music->isPlaying();
    const bool wanted = ShouldSound();
    if (wanted == sounding) return;
    if (!wanted) {
        music->Stop();
        return;
    }
    music->clip = ClipFor(engine::Audio::Output());
    if (!music->clip) return;
    music->loop = true;
    music->Play();
}

std::shared_ptr<const engine::AudioClip> MusicPlayer::ClipFor(const engine::AudioOutput& output) {
    if (!output.Audible()) {
        if (!standIn) {
            auto clip = std::make_shared<engine::AudioClip>();
            clip->name = trackName;
            clip->samples = {0};
            standIn = std::move(clip);
        }
        return standIn;
    }
    if (!rendered && track) {
        rendered = track();
        ENGINE_FAIL_COND_V_MSG(!rendered, nullptr, "MusicPlayer: no track to play");
    }
    return rendered;
}

void MusicPlayer::OnApplicationPause(bool pausedNow) {
    paused = pausedNow;
    // A paused application makes no sound, even before its next frame.
    if (paused && music) music->Stop();
}

bool MusicPlayer::Playing() const { return music && music->isPlaying(); }

std::string MusicPlayer::ClipName() const { return music && music->clip ? music->clip->name : std::string(); }

}  // namespace game
