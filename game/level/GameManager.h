#pragma once
// The squad set-up: rebuilds the saved squad on the board slots, restores
// the unlocked unit levels, and creates every new player unit (purchases,
// summon cards, rare units). Slots are taken in array order; a unit that
// finds no free slot is destroyed (a full board), which the callers read as
// "not placed". A unit of a given level (anything but a purchase) is
// showcased by the camera while the rest of the squad is hidden.
//
// Merging: the unit pair decides that a merge happens and hands over the
// survivor (the unit that was not carried), its slot, its position and the
// new level. A level already unlocked, a dragon below level 3, or a busy (or
// missing) showcase camera gives a plain merge: the fresh unit replaces the
// survivor on a following frame. Otherwise the merge is showcased: the
// unlocked level is raised at once, the survivor leaves the squad node, the
// squad hides, the new-warrior card opens and the camera flies to the
// survivor; its completion report spawns the fresh unit 0.4 s later and the
// survivor, still looked at on the way back, is destroyed 2.8 s after that.
//
// Placement: the squad node `Player` sits at the world origin without
// rotation or scale, so a slot's world position is a unit's local position.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Vector3.h"

namespace game {

class ArcherHandler;
class BattlePositionerHandler;
class DragonHandler;
class ParticleEffect;

class GameManager : public engine::Component {
public:
    static engine::Ref<GameManager> instance;

    static constexpr float kSetUserObjectsDelay = 0.1f;
    static constexpr float kDisableBannerDelay = 2.0f;
    static constexpr float kEnablePlayerTeamDelay = 2.9f;
    static constexpr float kEnableButtonsDelay = 3.5f;
    static constexpr std::int32_t kMaxDragonLevel = 13;
    static constexpr std::int32_t kMaxArcherLevel = 11;
    static constexpr float kShowcaseSpawnDelay = 0.4f;
    static constexpr float kDemoDestroyDelay = 2.8f;
    // Dragons below this level merge plainly: level 2 is never showcased.
    static constexpr std::int32_t kFirstShowcasedDragonLevel = 3;

    engine::Template dragon;
    engine::Template archer;
    // The effect is built from the template on start; the copy is kept here.
    engine::Template mergeParticlesTemplate;
    engine::Ref<engine::Node> mergeParticlesPrefab;
    engine::Ref<ParticleEffect> mergeParticles;
    engine::Ref<BattlePositionerHandler> defaultDragonPositionHandler;
    engine::Ref<BattlePositionerHandler> defaultArcherPositionHandler;
    std::vector<engine::Ref<BattlePositionerHandler>> dragonPositionHandlerArr;
    std::vector<engine::Ref<BattlePositionerHandler>> archerPositionHandlerArr;
    engine::Ref<engine::Node> Player;
    engine::Vector3 spawnPos;
    engine::Ref<BattlePositionerHandler> spawnBattlepositionHandler;
    std::int32_t levelCash = 0;
    std::int32_t dragonLevel = 1;
    std::int32_t archerLevel = 1;
    std::int32_t unlockedDragonLevel = 0;
    std::int32_t unlockedArcherLevel = 0;
    bool dragonAimating = false;
    bool archerAnimating = false;
    bool summonAnimation = false;
    bool destroyDragon = false;
    bool destroyArcher = false;

    // A hit's coins into this battle's takings; the sum stops at the type's limit.
    void AddLevelCash(std::int64_t coins);
    void DisableBanner();
    void SetUpData();
    void SetUserObjects();
    void SetPlayerDragons();
    void SetPlayerArchers();
    // Level 0 is an ordinary purchase at dragonLevel / archerLevel. False: the board is full.
    bool AddNewDragon(std::int32_t level);
    bool AddNewArcher(std::int32_t level);
    void EnablePlayerTeam();
    void enableButtons();
    // The showcase camera finished its flight in to one of the two units (the
    // other is nullptr); `Level` is the level it was asked to show.
    void OnAnimationComplete(DragonHandler* NewCreatedDragon, ArcherHandler* NewCreatedArcher, std::int32_t Level);

    // A merge decided by the unit pair: `battlePositioner` (may be nullptr) and
    // `Pos` are where the unit of `level` goes; the survivor is replaced.
    void MergeArchers(BattlePositionerHandler* battlePositioner, std::int32_t level, engine::Vector3 Pos, ArcherHandler* MergedArcher);
    void MergeDragon(BattlePositionerHandler* battlePositioner, std::int32_t level, engine::Vector3 Pos, DragonHandler* MergedDragon);

    // Timed routines: after `delay` seconds (0: a following frame) the
    // survivor is hidden and a fresh unit of `level` takes spawnPos and
    // slides onto spawnBattlepositionHandler; the survivor is destroyed at
    // once, or 2.8 s later when it was showcased.
    engine::Routine SpawnMergeArcher(engine::Ref<ArcherHandler> survivor, std::int32_t level, float delay);
    engine::Routine SpawnMergeDragon(engine::Ref<DragonHandler> survivor, std::int32_t level, float delay);
    engine::Routine DestroyDemoArcher(engine::Ref<ArcherHandler> survivor);
    engine::Routine destroyDemoDragon(engine::Ref<DragonHandler> survivor);

    // First free slot of `slots` (array order), or nullptr.
    static BattlePositionerHandler* FirstFree(const std::vector<engine::Ref<BattlePositionerHandler>>& slots);

    const char* ClassName() const override { return "GameManager"; }
    const engine::OperationTable* Operations() const override;
    bool Describe(nlohmann::ordered_json& out) const override;
    void Awake() override;
    void Start() override;

private:
    BattlePositionerHandler* SlotForNewUnit(const engine::Ref<BattlePositionerHandler>& preferred,
                                            const std::vector<engine::Ref<BattlePositionerHandler>>& first,
                                            const std::vector<engine::Ref<BattlePositionerHandler>>& second) const;
    void StartSummonShowcase(const engine::Vector3& at);
    // The shared steps of SetPlayerDragons and SetPlayerArchers: each saved
    // level on the first free slot of `first`, else of `second`, or dropped.
    template <class Handler, class SetUp>
    void PlaceSavedUnits(const std::vector<std::int32_t>& levels, const engine::Template& unitTemplate,
                         const std::vector<engine::Ref<BattlePositionerHandler>>& first,
                         const std::vector<engine::Ref<BattlePositionerHandler>>& second, SetUp setUp);
    // The shared steps of AddNewDragon and AddNewArcher; `showcase` asks the
    // camera for the unit's kind, `setUp` is SetDragon or SetArcher.
    template <class Handler, class Showcase, class SetUp>
    bool AddNewUnit(const char* operation, const engine::Template& unitTemplate, std::int32_t level,
                    std::int32_t ordinaryLevel, const engine::Ref<BattlePositionerHandler>& preferred,
                    const std::vector<engine::Ref<BattlePositionerHandler>>& first,
                    const std::vector<engine::Ref<BattlePositionerHandler>>& second, Showcase showcase, SetUp setUp);
    // The fresh unit of a merge, at `spawnPos` and sliding onto `spawnBattlepositionHandler`.
    template <class Handler, class SetUp>
    void PlaceMergedUnit(const engine::Template& unitTemplate, const char* operation, SetUp setUp);
    void PlayEffectAt(const engine::Vector3& at);
    void SetSquadActive(bool active);
    // Hiding the squad for a showcase holds its units' slots (and `mergeSlot`);
    // showing it marks them taken again. New units never go to a held slot.
    void HideSquad(BattlePositionerHandler* mergeSlot);
    void ShowSquad();
    bool Held(const BattlePositionerHandler* slot) const;
    std::vector<engine::Ref<BattlePositionerHandler>> heldSlots;
    void AfterMergeSpawn();
};

}  // namespace game
