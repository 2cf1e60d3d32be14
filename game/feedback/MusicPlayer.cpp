/*
 * Brings the music source in line with the wanted state once per frame: Update compares
 * ShouldSound with what the source reports and acts only on a difference. A pause stops the source
 * at once and sets the flag that keeps Update from restarting it.
 */
#include "game/feedback/MusicPlayer.h"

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
    // Tested again on later frames while music is wanted, so a clip assigned late still starts.
    if (!music->clip) return;
    music->loop = true;
    music->Play();
}

void MusicPlayer::OnApplicationPause(bool pausedNow) {
    paused = pausedNow;
    // A paused application makes no sound, even before its next frame.
    if (paused && music) music->Stop();
}

bool MusicPlayer::Playing() const { return music && music->isPlaying(); }

std::string MusicPlayer::ClipName() const { return music && music->clip ? music->clip->name : std::string(); }

}  // namespace game
