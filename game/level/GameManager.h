#pragma once
// The squad set-up: rebuilds the saved squad on the board slots, restores
// the unlocked unit levels, and creates every new player unit (purchases,
// summon cards, rare units). Slots are taken in array order; a unit that
// finds no free slot is destroyed (a full board), which the callers read as
// "not placed". A unit of a given level (anything but a purchase) is
// showcased by the camera while the rest of the squad is hidden.
//
// Placement: the squad node `Player` sits at the world origin without
// rotation or scale, so a slot's world position is a unit's local position.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/Vector3.h"

namespace game {

class BattlePositionerHandler;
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
    // The showcase camera finished its flight in.
    void OnAnimationComplete();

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
};

}  // namespace game
