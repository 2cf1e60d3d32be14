/*
 * Plays the sound of each cue and records what was played in CueLog. Awake publishes the instance,
 * finds the source, seeds the generator and registers with SoundHooks. Most cues hand their name
 * to PlayFixed or PlayRandom, which check the sound switch and choose a clip, then pass it to
 * PlayClip to be played and logged. The dial tick bypasses them and drives its own source. The
 * operation table offers the same cues to scripts by name.
 */
#include "game/feedback/AudioManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OperationTable.h"
#include "game/feedback/CueLog.h"
#include "game/level/MenuHooks.h"

namespace game {

engine::Ref<AudioManager> AudioManager::instance;

namespace {
// Keeps the sound draws apart from the game's own random sequence.
constexpr std::uint64_t kSoundSeedSalt = 0x50d5f3a1c0ffeeULL;
}  // namespace

void AudioManager::Awake() {
    instance = engine::Ref<AudioManager>(this);
    // Replaces whatever `audio` held with the source found through GetComponent. A missing source
    // is not reported here but when PlayClip first needs it.
    audio = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    const engine::Engine& eng = engine::Engine::Current();
    // Mixing in the frame count gives managers that wake on different frames of a run different
    // seeds, while the same run seed and frame repeat the same draws.
    rng.Seed(eng.Options().seed ^ kSoundSeedSalt ^ static_cast<std::uint64_t>(eng.TimeNow().frameCount));
    SoundHooks::Register(this, this);
}

// Undoes the registration made in Awake, so the hooks are not left with a destroyed manager.
void AudioManager::OnDestroy() { SoundHooks::Unregister(this); }

void AudioManager::PlayClip(const char* cue, const std::shared_ptr<const engine::AudioClip>& clip) {
    // Tested before the source, so an empty slot stays silent even when there is no source to play
    // on.
    if (!clip) return;
    ENGINE_FAIL_COND_MSG(!audio, std::string("AudioManager: no sound source to play ") + cue);
    audio->PlayOneShot(clip);
    // Added after the clip is played, so a cue silenced by the switch or by an empty slot leaves
    // no entry.
    CueLog::Add(cue, clip->name);
}

void AudioManager::PlayFixed(const char* cue, int index) {
    // Comes before the index check, so with sounds off a short `clips` list raises no error.
    if (!MenuHooks::SoundsOn()) return;
    // Only the upper bound is tested because the callers pass ClipIndex values, which start at 0.
    // With 5 entries, kPurchase (4) still plays and kLevelLoad (5) is reported.
    ENGINE_FAIL_COND_MSG(index >= static_cast<int>(clips.size()),
                         std::string("AudioManager: clips has no entry ") + std::to_string(index) + " for " + cue);
    PlayClip(cue, clips[static_cast<std::size_t>(index)]);
}

void AudioManager::PlayRandom(const char* cue, const ClipArray& set) {
    // Returns before the generator is used: an empty set would give no valid index, and a cue that
    // cannot play takes no draw.
    if (!MenuHooks::SoundsOn() || set.empty()) return;
    // The index must stay below the size, so this relies on Range leaving out its upper bound: a
    // set of 3 gives 0, 1 or 2.
    PlayClip(cue, set[static_cast<std::size_t>(rng.Range(0, static_cast<int>(set.size())))]);
}

void AudioManager::PlayWinSfx() { PlayFixed("PlayWinSfx", kWin); }
void AudioManager::PlayFailedSfx() { PlayFixed("PlayFailedSfx", kFailed); }
void AudioManager::PlayButtonClickSfx() {
    PlayFixed("PlayButtonClickSfx", kButtonClick);
    if (wheeltick) wheeltick->Stop();
}
void AudioManager::PlayDialCashRewardSfx() {
    PlayFixed("PlayDialCashRewardSfx", kDialCashReward);
    if (wheeltick) wheeltick->Stop();
}
void AudioManager::PlayPurchaseSfx() { PlayFixed("PlayPurchaseSfx", kPurchase); }
void AudioManager::LevelLoadSfx() { PlayFixed("LevelLoadSfx", kLevelLoad); }
void AudioManager::PlayHoldSfx() { PlayFixed("PlayHoldSfx", kHold); }
void AudioManager::PlayMergeSfx() { PlayFixed("PlayMergeSfx", kMerge); }
void AudioManager::PLayHumanHurtSfx() { PlayRandom("PLayHumanHurtSfx", humanHurt); }
void AudioManager::HumanDieSfx() { PlayRandom("HumanDieSfx", humanDie); }
void AudioManager::PlayArrowReleaseSfx() { PlayRandom("PlayArrowReleaseSfx", ArrowRelease); }
void AudioManager::PlayArrowImpactSfx() { PlayRandom("PlayArrowImpactSfx", ArrowImpact); }
void AudioManager::PlayDinoAttackSfx() { PlayRandom("PlayDinoAttackSfx", dinoAttack); }
void AudioManager::PlayDinoDieSfx() { PlayRandom("PlayDinoDieSfx", dinoDie); }

void AudioManager::PlayDialTickSfx() {
    if (!MenuHooks::SoundsOn() || !wheeltick) return;
    // Uses Play, not a one-shot, because the clip to run is the one set on the source, and
    // StopWheelTick, the button click and the dial reward must be able to stop it.
    wheeltick->Play();
    // A source without a clip is still logged, with an empty clip name.
    CueLog::Add("PlayDialTickSfx", wheeltick->clip ? wheeltick->clip->name : "");
}

void AudioManager::StopWheelTick() {
    if (wheeltick) wheeltick->Stop();
}

namespace {
// Registered by class name so that scripts can be checked before an instance exists.
const engine::OperationTable& AudioManagerOperations() {
    // Built on the first call and kept, so the references and pointers handed out stay valid. A
    // new cue needs a line here before scripts can call it by name.
    static const engine::OperationTable table = engine::OperationTable::For<AudioManager>()
                                                    .Add("PlayWinSfx", &AudioManager::PlayWinSfx)
                                                    .Add("PlayFailedSfx", &AudioManager::PlayFailedSfx)
                                                    .Add("PlayButtonClickSfx", &AudioManager::PlayButtonClickSfx)
                                                    .Add("PlayDialCashRewardSfx", &AudioManager::PlayDialCashRewardSfx)
                                                    .Add("PlayPurchaseSfx", &AudioManager::PlayPurchaseSfx)
                                                    .Add("LevelLoadSfx", &AudioManager::LevelLoadSfx)
                                                    .Add("PlayHoldSfx", &AudioManager::PlayHoldSfx)
                                                    .Add("PlayMergeSfx", &AudioManager::PlayMergeSfx)
                                                    .Add("PLayHumanHurtSfx", &AudioManager::PLayHumanHurtSfx)
                                                    .Add("HumanDieSfx", &AudioManager::HumanDieSfx)
                                                    .Add("PlayArrowReleaseSfx", &AudioManager::PlayArrowReleaseSfx)
                                                    .Add("PlayArrowImpactSfx", &AudioManager::PlayArrowImpactSfx)
                                                    .Add("PlayDinoAttackSfx", &AudioManager::PlayDinoAttackSfx)
                                                    .Add("PlayDinoDieSfx", &AudioManager::PlayDinoDieSfx)
                                                    .Add("PlayDialTickSfx", &AudioManager::PlayDialTickSfx)
                                                    .Add("StopWheelTick", &AudioManager::StopWheelTick);
    return table;
}
const engine::OperationTable::Registration kAudioManagerOperations("AudioManager", &AudioManagerOperations);
}  // namespace

const engine::OperationTable* AudioManager::Operations() const { return &AudioManagerOperations(); }

bool AudioManager::Describe(nlohmann::ordered_json& out) const {
    // Only the manager held in `instance` describes itself; another one returns false and leaves
    // `out` untouched.
    if (instance.Get() != this) return false;
    out["instance"] = GetNode().Name();
    out["humanHurt"] = humanHurt.size();
    out["humanDie"] = humanDie.size();
    out["ArrowRelease"] = ArrowRelease.size();
    out["ArrowImpact"] = ArrowImpact.size();
    out["dinoDie"] = dinoDie.size();
    out["dinoAttack"] = dinoAttack.size();
    out["clips"] = clips.size();
    out["wheeltick"] = wheeltick ? nlohmann::ordered_json(wheeltick->GetNode().Name()) : nlohmann::ordered_json(nullptr);
    out["audio"] = audio ? nlohmann::ordered_json(audio->GetNode().Name()) : nlohmann::ordered_json(nullptr);
    return true;
}

}  // namespace game
