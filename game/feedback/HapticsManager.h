#pragma once
// The game's entry point for vibration: three fixed one-shot strengths on
// the device's vibrator (AndroidHapticManagerNew). Each does nothing while
// the preference "Vibration" (an int, default 1) is not 1. Callers test the
// menus' haptics switch first.
//
// One instance for the whole run: the first one becomes `inst` and survives
// scene loads; any later one (the next load of its scene) destroys itself.
#include "engine/core/Component.h"
#include "game/level/HapticsHooks.h"

namespace game {

class HapticsManager : public engine::Component, public HapticsHooks {
public:
    static engine::Ref<HapticsManager> inst;

    void DoHaptics_Short() override;   // 35 ms
    void DoHaptics_Medium() override;  // 50 ms
    void DoHaptics_Heavy() override;   // 60 ms

    const char* ClassName() const override { return "HapticsManager"; }
    const engine::OperationTable* Operations() const override;
    bool Describe(nlohmann::ordered_json& out) const override;
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsVibrationOn() const;
};

}  // namespace game
