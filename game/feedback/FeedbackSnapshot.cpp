/*
 * Registers three report sections whose lambdas capture nothing. Each one looks up its source when
 * it runs, so registration needs no scene objects, and a section reports the state at that moment.
 * The audio section also copes with a missing sound manager or music player.
 */
#include "game/feedback/FeedbackSnapshot.h"

#include "engine/audio/Audio.h"
#include "engine/core/ScenarioHooks.h"
#include "game/feedback/AndroidHapticManagerNew.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/CueLog.h"
#include "game/feedback/MusicPlayer.h"
#include "platform/android/AndroidDevice.h"

namespace game {

void RegisterFeedbackSnapshot() {
    engine::ScenarioHooks::AddSnapshotSection("audio", [] {
        nlohmann::ordered_json played = nlohmann::ordered_json::array();
        for (const CueLog::Entry& e : CueLog::Entries()) {
            played.push_back({{"cue", e.cue}, {"clip", e.clip}, {"frame", e.frame}});
        }
        const AudioManager* manager = AudioManager::instance.Get();
        nlohmann::ordered_json audio;
        audio["played"] = played;
        // Tests the manager, then its source, before asking for the state; either one missing
        // reads as false.
        audio["wheeltick"] = manager && manager->wheeltick && manager->wheeltick->isPlaying();
        audio["device"] = engine::Audio::Output().Name();
        const MusicPlayer* music = MusicPlayer::instance.Get();
        const std::string clip = music ? music->ClipName() : std::string();
        // A missing player and a player without a clip both give an empty name, which is written
        // as null.
        audio["music"] = {{"playing", music && music->Playing()},
                          {"clip", clip.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(clip)}};
        return audio;
    });
    engine::ScenarioHooks::AddSnapshotSection("platform.vibrator", [] {
        return nlohmann::ordered_json(platform::android::AndroidDevice::Instance().Calls());
    });
    engine::ScenarioHooks::AddSnapshotSection("objects.AndroidHapticManagerNew",
                                              [] { return AndroidHapticManagerNew::Describe(); });
}

}  // namespace game
