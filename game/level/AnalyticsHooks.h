#pragma once
// The game's analytics reports (level progression, the menus' rewards).
// Implemented by the events tracker; nullptr until one registers.
#include <cstdint>
#include <string>

#include "game/level/HookSlot.h"

namespace game {

enum class LevelProgressionStatus { Started, Completed, Failed };

class AnalyticsHooks {
public:
    static AnalyticsHooks* Instance() { return Slot().Get(); }
    static void Register(engine::Component* owner, AnalyticsHooks* implementation) { Slot().Set(owner, implementation); }
    static void Unregister(const engine::Component* owner) { Slot().Clear(owner); }

    virtual ~AnalyticsHooks() = default;
    virtual void TrackLevelProgressionStatus(LevelProgressionStatus status, std::int32_t level) = 0;
    // charName is "Archer" or "Dragon".
    virtual void SelectedRareCharacter(const std::string& charName) = 0;
    virtual void RewardedCharacter(const std::string& charName) = 0;
    virtual void HotRewardedCharacter(const std::string& charName) = 0;
    virtual void MultiplyLvlCoins(bool btnPressed) = 0;

private:
    static HookSlot<AnalyticsHooks>& Slot() {
        static HookSlot<AnalyticsHooks> slot;
        return slot;
    }
};

}  // namespace game
