#pragma once
// The single player of the game's sound effects. Every cue is an operation
// without arguments that plays a fixed clip of `clips` or a clip drawn at
// random from one of the sets, as a one-shot on the manager's own source
// `audio`, so cues overlap freely. `wheeltick` is a source of its own for the
// reward dial's ticking (its clip and looping are the source's settings).
//
// Cues play only while the menus' sound switch is on; stopping the tick does
// not depend on it (the click and the dial reward stop it even with sounds
// off). A random cue whose set is empty, or a fixed cue whose slot is empty,
// plays nothing. Random draws come from the manager's own generator (seeded
// from the run's seed), so sounds never shift the game's random sequence.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "game/level/SoundHooks.h"

namespace game {

using ClipArray = std::vector<std::shared_ptr<const engine::AudioClip>>;

class AudioManager : public engine::Component, public SoundHooks {
public:
    // Indices into `clips`.
    enum ClipIndex { kWin = 0, kFailed, kButtonClick, kDialCashReward, kPurchase, kLevelLoad, kHold, kMerge, kClipCount };

    static engine::Ref<AudioManager> instance;

    ClipArray humanHurt;
    ClipArray humanDie;
    ClipArray ArrowRelease;
    ClipArray ArrowImpact;
    ClipArray dinoDie;
    ClipArray dinoAttack;
    ClipArray clips;
    engine::Ref<engine::AudioSource> wheeltick;
    engine::Ref<engine::AudioSource> audio;

    void PlayWinSfx() override;
    void PlayFailedSfx() override;
    void PlayButtonClickSfx() override;
    void PlayDialCashRewardSfx() override;
    void PlayPurchaseSfx() override;
    void LevelLoadSfx() override;
    void PlayHoldSfx() override;
    void PlayMergeSfx() override;
    void PLayHumanHurtSfx() override;
    void HumanDieSfx() override;
    void PlayArrowReleaseSfx() override;
    void PlayArrowImpactSfx() override;
    void PlayDinoAttackSfx() override;
    void PlayDinoDieSfx() override;
    void PlayDialTickSfx() override;
    void StopWheelTick() override;

    const char* ClassName() const override { return "AudioManager"; }
    const engine::OperationTable* Operations() const override;
    bool Describe(nlohmann::ordered_json& out) const override;
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayFixed(const char* cue, int index);
    void PlayRandom(const char* cue, const ClipArray& set);
    void PlayClip(const char* cue, const std::shared_ptr<const engine::AudioClip>& clip);

    engine::RandomGenerator rng;
};

}  // namespace game
