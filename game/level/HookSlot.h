#pragma once
// The single-instance locator behind the hook interfaces: the implementing
// component registers itself (usually in Awake) and the slot reads as empty
// from the moment that component is destroyed, so callers simply skip the
// call when nothing implements the hook yet.
#include "engine/core/Component.h"

namespace game {

template <class Interface>
class HookSlot {
public:
    void Set(engine::Component* owner, Interface* implementation) {
        this->owner = engine::Ref<engine::Component>(owner);
        this->implementation = owner ? implementation : nullptr;
    }
    // Only the registered owner can clear the slot.
    void Clear(const engine::Component* by) {
        if (owner.Get() == by) Set(nullptr, nullptr);
    }
    Interface* Get() const { return owner ? implementation : nullptr; }

private:
    engine::Ref<engine::Component> owner;
    Interface* implementation = nullptr;
};

}  // namespace game
