#pragma once
// The showcase camera as the squad set-up and the units see it. Implemented
// by the camera handler; nullptr until one registers (no showcase runs).
#include <cstdint>

#include "game/level/HookSlot.h"

namespace game {

class ArcherHandler;
class DragonHandler;

class ShowcaseHooks {
public:
    static ShowcaseHooks* Instance() { return Slot().Get(); }
    static void Register(engine::Component* owner, ShowcaseHooks* implementation) { Slot().Set(owner, implementation); }
    static void Unregister(const engine::Component* owner) { Slot().Clear(owner); }
    // The camera is showcasing (false when there is no camera handler).
    static bool Animating() {
        ShowcaseHooks* h = Instance();
        return h && h->IsAnimating();
    }

    virtual ~ShowcaseHooks() = default;
    virtual bool IsAnimating() const = 0;
    virtual void AniamteForDragon(DragonHandler* dragon, float yRot, float xRot, float invokeDelay, std::int32_t level) = 0;
    virtual void AniamteForArcher(ArcherHandler* archer, float yRot, float xRot, float invokeDelay, std::int32_t level) = 0;

private:
    static HookSlot<ShowcaseHooks>& Slot() {
        static HookSlot<ShowcaseHooks> slot;
        return slot;
    }
};

}  // namespace game
