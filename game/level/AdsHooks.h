#pragma once
// Advertisement requests of level play. Implemented by the ads manager;
// nullptr until one registers.
#include <string>

#include "game/level/HookSlot.h"

namespace game {

class AdsHooks {
public:
    static AdsHooks* Instance() { return Slot().Get(); }
    static void Register(engine::Component* owner, AdsHooks* implementation) { Slot().Set(owner, implementation); }
    static void Unregister(const engine::Component* owner) { Slot().Clear(owner); }

    virtual ~AdsHooks() = default;
    virtual void PlayInterstitialAd(const std::string& placement) = 0;
    virtual void HideMrec() = 0;

private:
    static HookSlot<AdsHooks>& Slot() {
        static HookSlot<AdsHooks> slot;
        return slot;
    }
};

}  // namespace game
