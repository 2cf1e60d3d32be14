#pragma once
// Device vibration that level play asks for. Implemented by the haptics
// manager; nullptr until one registers. Callers test the menus' haptics
// setting first.
#include "game/level/HookSlot.h"

namespace game {

class HapticsHooks {
public:
    static HapticsHooks* Instance() { return Slot().Get(); }
    static void Register(engine::Component* owner, HapticsHooks* implementation) { Slot().Set(owner, implementation); }
    static void Unregister(const engine::Component* owner) { Slot().Clear(owner); }

    virtual ~HapticsHooks() = default;
    virtual void DoHaptics_Short() = 0;
    virtual void DoHaptics_Medium() = 0;
    virtual void DoHaptics_Heavy() = 0;

private:
    static HookSlot<HapticsHooks>& Slot() {
        static HookSlot<HapticsHooks> slot;
        return slot;
    }
};

}  // namespace game
