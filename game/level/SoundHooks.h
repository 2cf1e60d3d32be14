#pragma once
// Sound cues that level play, the units and the menus raise. Implemented by the sound
// effects manager; nullptr until one registers.
#include "game/level/HookSlot.h"

namespace game {

class SoundHooks {
public:
    static SoundHooks* Instance() { return Slot().Get(); }
    static void Register(engine::Component* owner, SoundHooks* implementation) { Slot().Set(owner, implementation); }
    static void Unregister(const engine::Component* owner) { Slot().Clear(owner); }

    virtual ~SoundHooks() = default;
    virtual void PlayWinSfx() = 0;
    virtual void PlayFailedSfx() = 0;
    virtual void PlayHoldSfx() = 0;
    virtual void PLayHumanHurtSfx() = 0;
    virtual void HumanDieSfx() = 0;
    virtual void PlayDinoAttackSfx() = 0;
    virtual void PlayDinoDieSfx() = 0;
    // A merge that needs no showcase starts spawning its unit.
    virtual void PlayMergeSfx() = 0;
    // An arrow is launched; an arrow hits.
    virtual void PlayArrowReleaseSfx() = 0;
    virtual void PlayArrowImpactSfx() = 0;
    // Menu cues: a button click and the dial's reward also stop the dial tick.
    virtual void PlayButtonClickSfx() = 0;
    virtual void PlayDialCashRewardSfx() = 0;
    virtual void PlayPurchaseSfx() = 0;
    virtual void LevelLoadSfx() = 0;
    virtual void PlayDialTickSfx() = 0;
    virtual void StopWheelTick() = 0;

private:
    static HookSlot<SoundHooks>& Slot() {
        static HookSlot<SoundHooks> slot;
        return slot;
    }
};

}  // namespace game
