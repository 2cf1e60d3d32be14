/*
 * Puts the player's units on battle slots and runs merges and summons. Saved units are spawned at
 * set-up, AddNewDragon and AddNewArcher add single ones, and a merge replaces its survivor with a
 * fresh unit of the new level. A showcase hides the squad and hands one unit to the camera;
 * OnAnimationComplete then spawns a merged unit if there is one and brings back squad and buttons
 * after delays. The animating flags tell that callback which showcase ended, and heldSlots
 * reserves slots while the squad is hidden.
 */
#include "game/effects/VisualEffects.h"
#include "game/level/GameManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/OperationTable.h"
#include "engine/core/Saturating.h"
#include "game/level/AdsHooks.h"
#include "game/level/HapticsHooks.h"
#include "game/level/LevelManager.h"
#include "game/level/MenuHooks.h"
#include "game/level/ShowcaseHooks.h"
#include "game/level/SoundHooks.h"
#include "game/units/ArcherHandler.h"
#include "game/units/BattlePositionerHandler.h"
#include "game/units/DragonHandler.h"
#include "game/units/ParticleEffect.h"

namespace game {

engine::Ref<GameManager> GameManager::instance;

namespace {
// Registered by class name so that scripts can be checked before an instance exists.
const engine::OperationTable& GameManagerOperations() {
    // Four of these names are also the strings given to Invoke and CancelInvoke in this class, so
    // a rename has to cover both places.
    static const engine::OperationTable table = engine::OperationTable::For<GameManager>()
                                                    .Add("DisableBanner", &GameManager::DisableBanner)
                                                    .Add("SetUserObjects", &GameManager::SetUserObjects)
                                                    .Add("AddNewDragon", &GameManager::AddNewDragon)
                                                    .Add("AddNewArcher", &GameManager::AddNewArcher)
                                                    .Add("EnablePlayerTeam", &GameManager::EnablePlayerTeam)
                                                    .Add("enableButtons", &GameManager::enableButtons);
    return table;
}
const engine::OperationTable::Registration kGameManagerOperations("GameManager", &GameManagerOperations);
}  // namespace

const engine::OperationTable* GameManager::Operations() const { return &GameManagerOperations(); }

void GameManager::Awake() { instance = engine::Ref<GameManager>(this); }

void GameManager::Start() {
    // One effect node is made here and reused: PlayEffectAt moves it and plays it again. Without a
    // template both references stay empty and PlayEffectAt does nothing.
    if (mergeParticlesTemplate) {
        mergeParticlesPrefab = engine::Ref<engine::Node>(mergeParticlesTemplate.Instantiate());
        if (mergeParticlesPrefab) {
            mergeParticles = engine::Ref<ParticleEffect>(mergeParticlesPrefab->GetComponentInChildren<ParticleEffect>());
        }
    }
    Invoke("DisableBanner", kDisableBannerDelay);
}

void GameManager::DisableBanner() {
    if (AdsHooks* ads = AdsHooks::Instance()) ads->HideMrec();
}

void GameManager::AddLevelCash(std::int64_t coins) {
    // The sum is made in 64 bits and then clamped to the 32-bit field, so a huge reward stops at
    // the limit instead of wrapping: 2147483000 plus 1000 gives 2147483647.
    levelCash = engine::SaturatingCast<std::int32_t>(engine::SaturatingAdd<std::int64_t>(levelCash, coins));
}

void GameManager::SetUpData() { Invoke("SetUserObjects", kSetUserObjectsDelay); }

void GameManager::SetUserObjects() {
    LevelManager* level = LevelManager::instance.Get();
    if (!level) return;
    if (level->setPLayerDragons) SetPlayerDragons();
    if (level->SetPlayerArhcers) SetPlayerArchers();
    // These marks decide which merges count as new: a merge to a level at or below its mark gets
    // no showcase. They are set even when no saved units are placed.
    unlockedArcherLevel = std::min(level->savedData.archerLevel, kMaxArcherLevel);
    unlockedDragonLevel = std::min(level->savedData.dinoLevel, kMaxDragonLevel);
}

// Looks at the slot's own mark only and not at heldSlots, so it fits placement while the squad is
// in sight. Returns null when no slot is free.
BattlePositionerHandler* GameManager::FirstFree(const std::vector<engine::Ref<BattlePositionerHandler>>& slots) {
    for (const auto& slot : slots) {
        if (slot && !slot->EnableBaseHighLighter()) return slot.Get();
    }
    return nullptr;
}

// Gives each saved unit the first free slot on its own side, then on the other side. Marking the
// slot within the loop keeps the next unit off it: with two dragon slots free, three saved dragons
// take those two and then the first free archer slot.
template <class Handler, class SetUp>
void GameManager::PlaceSavedUnits(const std::vector<std::int32_t>& levels, const engine::Template& unitTemplate,
                                  const std::vector<engine::Ref<BattlePositionerHandler>>& first,
                                  const std::vector<engine::Ref<BattlePositionerHandler>>& second, SetUp setUp) {
    for (std::int32_t saved : levels) {
        engine::Node* unit = unitTemplate.Instantiate(Player.Get(), false);
        if (!unit) continue;
        unit->SetRotation(engine::Quaternion::Identity());
        BattlePositionerHandler* slot = FirstFree(first);
        if (!slot) slot = FirstFree(second);
        auto* handler = unit->GetComponent<Handler>();
        // A unit that finds no slot is only taken off the board; its entry in the saved record is
        // left alone.
        if (!slot || !handler) {
            engine::Engine::Current().Destroy(unit);
            continue;
        }
        handler->_currentBattlePositionerHandler = engine::Ref<BattlePositionerHandler>(slot);
        // The slot's position is used as a local position under Player, so the two line up only
        // while Player adds no offset, turn or scale of its own.
        unit->SetLocalPosition(slot->GetNode().Position());
        slot->SetEnableBaseHighLighter(true);
        setUp(*handler, saved);
    }
}

void GameManager::SetPlayerDragons() {
    if (!LevelManager::instance || !Player) return;
    // A copy: setting units up may touch the record.
    const std::vector<std::int32_t> levels = LevelManager::instance->savedData.playerDragonLevels;
    PlaceSavedUnits<DragonHandler>(levels, dragon, dragonPositionHandlerArr, archerPositionHandlerArr,
                                   [](DragonHandler& unit, std::int32_t saved) {
                                       // A saved level above the cap is spawned at the cap,
                                       // without changing the saved number.
                                       unit.SetDragon(std::min(saved, kMaxDragonLevel), "TeamDragon");
                                   });
}

void GameManager::SetPlayerArchers() {
    if (!LevelManager::instance || !Player) return;
    // Copied for the same reason as the dragon levels.
    const std::vector<std::int32_t> levels = LevelManager::instance->savedData.playerArcherLevels;
    PlaceSavedUnits<ArcherHandler>(levels, archer, archerPositionHandlerArr, dragonPositionHandlerArr,
                                   [](ArcherHandler& unit, std::int32_t saved) {
                                       unit.SetArcher(std::min(saved, kMaxArcherLevel), "TeamArcher");
                                   });
}

// Tries the preferred slot, then the unit's own side, then the other side, and returns null when
// all are taken. The Held test is needed because the mark alone reads free for the slots of hidden
// units.
BattlePositionerHandler* GameManager::SlotForNewUnit(const engine::Ref<BattlePositionerHandler>& preferred,
                                                     const std::vector<engine::Ref<BattlePositionerHandler>>& first,
                                                     const std::vector<engine::Ref<BattlePositionerHandler>>& second) const {
    auto freeHere = [this](const engine::Ref<BattlePositionerHandler>& slot) {
        return slot && !slot->EnableBaseHighLighter() && !Held(slot.Get());
    };
    if (freeHere(preferred)) return preferred.Get();
    for (const auto* side : {&first, &second}) {
        for (const auto& slot : *side) {
            if (freeHere(slot)) return slot.Get();
        }
    }
    return nullptr;
}

void GameManager::PlayEffectAt(const engine::Vector3& at) {
    if (mergeParticlesPrefab) mergeParticlesPrefab->SetPosition(at);
    if (mergeParticles) mergeParticles->Play();
}

// Switches the children one by one and leaves Player itself active, so a unit put under Player
// while the squad is hidden stays visible.
void GameManager::SetSquadActive(bool active) {
    if (!Player) return;
    for (int i = 0; i < Player->ChildCount(); ++i) {
        if (engine::Node* child = Player->GetChild(i)) child->SetActive(active);
    }
}

bool GameManager::Held(const BattlePositionerHandler* slot) const {
    return std::any_of(heldSlots.begin(), heldSlots.end(), [slot](const auto& held) { return held.Get() == slot; });
}

// The slots' upward rays cannot see hidden units, so while the squad hides
// every slot reads free: each slot a hidden unit names (and the slot that a
// showcased merge will fill) is held until the squad is shown again, so that
// a unit added meanwhile never lands on one.
void GameManager::HideSquad(BattlePositionerHandler* mergeSlot) {
    if (mergeSlot) heldSlots.emplace_back(mergeSlot);
    if (Player) {
        for (const auto& child : Player->Children()) {
            // A dead child must not hold its slot, or ShowSquad would mark a slot on which nothing
            // stands.
            if (!child || !child->IsAlive()) continue;
            engine::Ref<BattlePositionerHandler> slot;
            if (auto* d = child->GetComponent<DragonHandler>()) slot = d->_currentBattlePositionerHandler;
            else if (auto* a = child->GetComponent<ArcherHandler>()) slot = a->_currentBattlePositionerHandler;
            if (slot) heldSlots.push_back(slot);
        }
    }
    SetSquadActive(false);
}

// Back in sight, the units' slots are marked again: the rays freed them while
// the units were hidden and never claim a slot themselves. A held slot left
// empty is freed by its ray as usual.
void GameManager::ShowSquad() {
    SetSquadActive(true);
    for (const auto& slot : heldSlots) {
        if (slot) slot->SetEnableBaseHighLighter(true);
    }
    heldSlots.clear();
}

void GameManager::StartSummonShowcase(const engine::Vector3& at) {
    PlayEffectAt(at);
    summonAnimation = true;
    if (MenuHooks* menus = MenuHooks::Instance()) menus->DisableMainMenu();
    HideSquad(nullptr);
}

// Level 0 asks for an ordinary unit: it takes ordinaryLevel, joins the squad at once and gets the
// purchase effect. Any other value is the unit's own level and is showcased if the camera is idle.
// So AddNewDragon(0) makes a dragon of dragonLevel, and AddNewDragon(4) one of level 4. False
// means that nothing was added, and a unit already created is destroyed again.
template <class Handler, class Showcase, class SetUp>
bool GameManager::AddNewUnit(const char* operation, const engine::Template& unitTemplate, std::int32_t level,
                             std::int32_t ordinaryLevel, const engine::Ref<BattlePositionerHandler>& preferred,
                             const std::vector<engine::Ref<BattlePositionerHandler>>& first,
                             const std::vector<engine::Ref<BattlePositionerHandler>>& second, Showcase showcase,
                             SetUp setUp) {
    if (!Player) {
        engine::Log::Error(std::string(operation) + ": no squad node.");
        return false;
    }
    engine::Node* unit = unitTemplate.Instantiate();
    if (!unit) return false;
    auto* handler = unit->GetComponent<Handler>();
    unit->SetRotation(engine::Quaternion::Identity());
    if (level == 0) unit->SetParent(Player.Get());
    BattlePositionerHandler* slot = SlotForNewUnit(preferred, first, second);
    if (!slot || !handler) {
        engine::Engine::Current().Destroy(unit);
        return false;
    }
    handler->_currentBattlePositionerHandler = engine::Ref<BattlePositionerHandler>(slot);
    unit->SetPosition(slot->GetNode().Position());
    std::int32_t unitLevel = level;
    if (level == 0) {
        unitLevel = ordinaryLevel;
    } else {
        // Without a showcase camera there is nothing to end the showcase, so
        // the unit is placed as if the camera were busy.
        ShowcaseHooks* camera = ShowcaseHooks::Instance();
        if (camera && !camera->IsAnimating()) {
            // Has to come before the SetParent below: HideSquad deactivates Player's children, so
            // a unit already among them would vanish from its own showcase.
            StartSummonShowcase(slot->GetNode().Position());
            showcase(*camera, handler);
        }
        unit->SetParent(Player.Get());
    }
    // The camera receives the handler before this call gives the unit its level, which is why the
    // showcase lambdas pass the level separately.
    setUp(*handler, unitLevel);
    if (level == 0) VisualEffects::Purchase(*unit);
    return true;
}

bool GameManager::AddNewDragon(std::int32_t level) {
    return AddNewUnit<DragonHandler>(
        "AddNewDragon", dragon, level, dragonLevel, defaultDragonPositionHandler, dragonPositionHandlerArr,
        archerPositionHandlerArr,
        [level](ShowcaseHooks& camera, DragonHandler* unit) { camera.AniamteForDragon(unit, 180.0f, 0.0f, 1.0f, level); },
        [](DragonHandler& unit, std::int32_t lvl) { unit.SetDragon(lvl, "TeamDragon"); });
}

bool GameManager::AddNewArcher(std::int32_t level) {
    return AddNewUnit<ArcherHandler>(
        "AddNewArcher", archer, level, archerLevel, defaultArcherPositionHandler, archerPositionHandlerArr,
        dragonPositionHandlerArr,
        [level](ShowcaseHooks& camera, ArcherHandler* unit) { camera.AniamteForArcher(unit, 180.0f, 0.0f, 1.0f, level); },
        [](ArcherHandler& unit, std::int32_t lvl) { unit.SetArcher(lvl, "TeamArcher"); });
}

// ---- merging

namespace {
// Without a showcase camera nothing would ever report the end of a flight,
// so the merge is plain, as with a busy camera.
bool CameraCanShowcase() {
    ShowcaseHooks* camera = ShowcaseHooks::Instance();
    return camera && !camera->IsAnimating();
}
}  // namespace

// Replaces the surviving archer with a unit of the given level, either at once or after a
// showcase. With unlockedArcherLevel at 3, a merge to 3 is plain, while one to 4 is showcased and
// raises the mark to 4, so later merges to 4 are plain. In the showcase case the replacement waits
// for OnAnimationComplete.
void GameManager::MergeArchers(BattlePositionerHandler* battlePositioner, std::int32_t level, engine::Vector3 Pos,
                               ArcherHandler* MergedArcher) {
    ENGINE_FAIL_COND_MSG(!MergedArcher, "MergeArchers: no surviving archer.");
    spawnBattlepositionHandler = engine::Ref<BattlePositionerHandler>(battlePositioner);
    spawnPos = Pos;
    MergedArcher->PlayIdleAnimation();
    const engine::Ref<ArcherHandler> survivor(MergedArcher);
    // The plain path does not raise the mark, so a new level merged while the camera is busy can
    // still be showcased next time.
    if (unlockedArcherLevel >= level || !CameraCanShowcase()) {
        if (SoundHooks* sound = SoundHooks::Instance()) sound->PlayMergeSfx();
        StartRoutine(SpawnMergeArcher(survivor, level, 0.0f));
        return;
    }
    // A call still pending from an earlier showcase would bring the menu back in the middle of
    // this one.
    CancelInvoke("enableButtons");
    MenuHooks* menus = MenuHooks::Instance();
    if (menus) menus->DisableMainMenu();
    PlayEffectAt(spawnPos);
    // Leaves the squad before HideSquad runs, so the survivor stays visible for the camera.
    // HideSquad then cannot find the slot through it, which is why the slot is passed in below.
    MergedArcher->GetNode().SetParent(nullptr);
    // Read later by SpawnMergeArcher, which then delays destroying the survivor.
    destroyArcher = true;
    archerAnimating = true;
    unlockedArcherLevel = level;
    // The second argument counts from level 2, so a merge to level 3 reports 1. The first is 1 for
    // archers and 0 for dragons.
    if (menus) menus->NewWarriorUnlocked(1, level - 2);
    HideSquad(battlePositioner);
    ShowcaseHooks::Instance()->AniamteForArcher(MergedArcher, 180.0f, 0.0f, 1.0f, level);
}

// Follows the same two paths as MergeArchers, but levels below kFirstShowcasedDragonLevel merge
// plainly even when they are new. The tutorial step comes before the survivor check, so it is
// taken even if the merge then fails.
void GameManager::MergeDragon(BattlePositionerHandler* battlePositioner, std::int32_t level, engine::Vector3 Pos,
                              DragonHandler* MergedDragon) {
    MenuHooks* menus = MenuHooks::Instance();
    if (menus && menus->Tutorial()) menus->SetFightTutorial();
    ENGINE_FAIL_COND_MSG(!MergedDragon, "MergeDragon: no surviving dragon.");
    spawnBattlepositionHandler = engine::Ref<BattlePositionerHandler>(battlePositioner);
    spawnPos = Pos;
    const engine::Ref<DragonHandler> survivor(MergedDragon);
    if (unlockedDragonLevel >= level || level < kFirstShowcasedDragonLevel || !CameraCanShowcase()) {
        if (SoundHooks* sound = SoundHooks::Instance()) sound->PlayMergeSfx();
        StartRoutine(SpawnMergeDragon(survivor, level, 0.0f));
        return;
    }
    CancelInvoke("enableButtons");
    if (menus) menus->DisableMainMenu();
    PlayEffectAt(spawnPos);
    MergedDragon->GetNode().SetParent(nullptr);
    destroyDragon = true;
    dragonAimating = true;
    unlockedDragonLevel = level;
    if (menus) menus->NewWarriorUnlocked(0, level - 2);
    HideSquad(battlePositioner);
    ShowcaseHooks::Instance()->AniamteForDragon(MergedDragon, 180.0f, 0.0f, 1.0f, level);
}

// Ends whichever showcase was running. One flag at most is handled per call, and only merges have
// a unit left to spawn; a summoned unit is already in place. The squad and the buttons are brought
// back in each case, even when a merge passes no unit, so the menu does not stay disabled.
void GameManager::OnAnimationComplete(DragonHandler* NewCreatedDragon, ArcherHandler* NewCreatedArcher,
                                      std::int32_t Level) {
    if (dragonAimating) {
        dragonAimating = false;
        if (NewCreatedDragon) {
            StartRoutine(SpawnMergeDragon(engine::Ref<DragonHandler>(NewCreatedDragon), Level, kShowcaseSpawnDelay));
        }
    } else if (archerAnimating) {
        archerAnimating = false;
        if (NewCreatedArcher) {
            StartRoutine(SpawnMergeArcher(engine::Ref<ArcherHandler>(NewCreatedArcher), Level, kShowcaseSpawnDelay));
        }
    } else if (summonAnimation) {
        summonAnimation = false;
    }
    Invoke("EnablePlayerTeam", kEnablePlayerTeamDelay);
    Invoke("enableButtons", kEnableButtonsDelay);
}

// Builds the new unit from the position and slot that the merge call stored before it started the
// spawn or the showcase. A template without the expected component is logged and its node
// destroyed, so nothing incomplete joins the squad.
template <class Handler, class SetUp>
void GameManager::PlaceMergedUnit(const engine::Template& unitTemplate, const char* operation, SetUp setUp) {
    engine::Node* unit = unitTemplate.Instantiate();
    Handler* fresh = unit ? unit->GetComponent<Handler>() : nullptr;
    if (!fresh) {
        engine::Log::Error(std::string(operation) + ": the template makes no unit of its kind.");
        if (unit) engine::Engine::Current().Destroy(unit);
        return;
    }
    unit->SetRotation(engine::Quaternion::Identity());
    unit->SetParent(Player.Get());
    unit->SetLocalPosition(spawnPos);
    if (spawnBattlepositionHandler) {
        fresh->_currentBattlePositionerHandler = spawnBattlepositionHandler;
        spawnBattlepositionHandler->SetObject(unit);
    }
    setUp(*fresh);
    // Comes after setUp because the effect takes the level from the unit itself.
    VisualEffects::Merge(*unit, fresh->level);
}

// Swaps the survivor for a fresh unit once the delay is over. The reference is taken by value
// because the coroutine still reads it after its caller has returned, and it is tested after the
// wait because the survivor may be gone by then. In that case nothing is placed, but the closing
// haptic still runs.
engine::Routine GameManager::SpawnMergeArcher(engine::Ref<ArcherHandler> survivor, std::int32_t level, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (survivor) {
        // Hidden first, so that the old and the new unit are not seen together.
        survivor->GetNode().SetActive(false);
        PlaceMergedUnit<ArcherHandler>(archer, "SpawnMergeArcher",
                                       [level](ArcherHandler& unit) { unit.SetArcher(level, "TeamArcher"); });
        // A showcased survivor stays hidden for a further delay before it is destroyed. Clearing
        // the flag here lets the next plain merge destroy its survivor directly.
        if (destroyArcher) {
            destroyArcher = false;
            StartRoutine(DestroyDemoArcher(survivor));
        } else {
            engine::Engine::Current().Destroy(&survivor->GetNode());
        }
    }
    AfterMergeSpawn();
}

// The dragon form of SpawnMergeArcher, with a flag of its own, so a plain archer merge does not
// use up the delay meant for a showcased dragon.
engine::Routine GameManager::SpawnMergeDragon(engine::Ref<DragonHandler> survivor, std::int32_t level, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (survivor) {
        survivor->GetNode().SetActive(false);
        PlaceMergedUnit<DragonHandler>(dragon, "SpawnMergeDragon",
                                       [level](DragonHandler& unit) { unit.SetDragon(level, "TeamDragon"); });
        if (destroyDragon) {
            destroyDragon = false;
            StartRoutine(destroyDemoDragon(survivor));
        } else {
            engine::Engine::Current().Destroy(&survivor->GetNode());
        }
    }
    AfterMergeSpawn();
}

// Needs both the menus' haptics switch and a registered haptics object; without menus nothing
// vibrates. HapticsManager then applies its stored preference as well, so either setting can
// silence it.
void GameManager::AfterMergeSpawn() {
    MenuHooks* menus = MenuHooks::Instance();
    HapticsHooks* haptics = HapticsHooks::Instance();
    if (menus && menus->GameHaptics() && haptics) haptics->DoHaptics_Medium();
}

engine::Routine GameManager::DestroyDemoArcher(engine::Ref<ArcherHandler> survivor) {
    co_await engine::WaitForSeconds{kDemoDestroyDelay};
    // Tested again because the survivor may have been destroyed during the wait.
    if (survivor) engine::Engine::Current().Destroy(&survivor->GetNode());
}

engine::Routine GameManager::destroyDemoDragon(engine::Ref<DragonHandler> survivor) {
    co_await engine::WaitForSeconds{kDemoDestroyDelay};
    if (survivor) engine::Engine::Current().Destroy(&survivor->GetNode());
}

// Gives ShowSquad a name in the operation table, which OnAnimationComplete uses for its delayed
// call.
void GameManager::EnablePlayerTeam() { ShowSquad(); }

void GameManager::enableButtons() {
    if (MenuHooks* menus = MenuHooks::Instance()) menus->EnableMainMenu();
}

bool GameManager::Describe(nlohmann::ordered_json& out) const {
    out["dragonLevel"] = dragonLevel;
    out["archerLevel"] = archerLevel;
    out["unlockedDragonLevel"] = unlockedDragonLevel;
    out["unlockedArcherLevel"] = unlockedArcherLevel;
    out["levelCash"] = levelCash;
    out["dragonAimating"] = dragonAimating;
    out["archerAnimating"] = archerAnimating;
    out["summonAnimation"] = summonAnimation;
    out["destroyDragon"] = destroyDragon;
    out["destroyArcher"] = destroyArcher;
    // Writes one flag per slot in array order, so a position in the list is the slot's index. An
    // empty reference reads false, just like a free slot, and held slots are not shown as such.
    auto occupied = [](const std::vector<engine::Ref<BattlePositionerHandler>>& slots) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& slot : slots) list.push_back(slot && slot->EnableBaseHighLighter());
        return list;
    };
    out["slots"] = {{"dragon", occupied(dragonPositionHandlerArr)}, {"archer", occupied(archerPositionHandlerArr)}};
    return true;
}

}  // namespace game
