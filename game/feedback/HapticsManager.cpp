/*
 * Turns three haptic requests into vibrator calls that differ only in duration. Awake claims the
 * static instance and registers the object as the hooks' implementation, through which other code
 * reaches it, and OnDestroy withdraws it. The same three requests can also be called by name
 * through the operation table.
 */
#include "game/feedback/HapticsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/OperationTable.h"
#include "engine/storage/PreferencesStore.h"
#include "game/feedback/AndroidHapticManagerNew.h"

namespace game {

engine::Ref<HapticsManager> HapticsManager::inst;

void HapticsManager::Awake() {
    // A duplicate returns before registering, so the hooks stay with the first instance.
    if (inst && inst.Get() != this) {
        engine::Engine::Current().Destroy(&GetNode());
        return;
    }
    inst = engine::Ref<HapticsManager>(this);
    GetNode().DontDestroyOnLoad();
    HapticsHooks::Register(this, this);
}

void HapticsManager::OnDestroy() { HapticsHooks::Unregister(this); }

// Read from the store on each request, not cached, so a changed setting applies to the next
// vibration.
bool HapticsManager::IsVibrationOn() const { return engine::Engine::Current().Prefs().GetInt("Vibration", 1) == 1; }

void HapticsManager::DoHaptics_Short() {
    if (IsVibrationOn()) AndroidHapticManagerNew::Vibrate(35, -1, false);
}

void HapticsManager::DoHaptics_Medium() {
    if (IsVibrationOn()) AndroidHapticManagerNew::Vibrate(50, -1, false);
}

void HapticsManager::DoHaptics_Heavy() {
    if (IsVibrationOn()) AndroidHapticManagerNew::Vibrate(60, -1, false);
}

namespace {
// Registered by class name so that scripts can be checked before an instance exists.
const engine::OperationTable& HapticsManagerOperations() {
    // Built on the first call, so the table is ready even if it is asked for during static
    // initialisation.
    static const engine::OperationTable table = engine::OperationTable::For<HapticsManager>()
                                                    .Add("DoHaptics_Short", &HapticsManager::DoHaptics_Short)
                                                    .Add("DoHaptics_Medium", &HapticsManager::DoHaptics_Medium)
                                                    .Add("DoHaptics_Heavy", &HapticsManager::DoHaptics_Heavy);
    return table;
}
const engine::OperationTable::Registration kHapticsManagerOperations("HapticsManager", &HapticsManagerOperations);
}  // namespace

const engine::OperationTable* HapticsManager::Operations() const { return &HapticsManagerOperations(); }

bool HapticsManager::Describe(nlohmann::ordered_json& out) const {
    if (inst.Get() != this) return false;  // a duplicate on its way out
    out["inst"] = GetNode().Name();
    out["IsVibrationOn"] = IsVibrationOn();
    return true;
}

}  // namespace game
