#pragma once
// An archer unit of either team (scene tag "TeamArcher" or "AiArcher").
//
// Before the battle the player picks a squad archer up (press), drags it
// inside the drag rectangle and drops it (release), which slides it onto the
// last free slot it crossed. Dropped onto an equal archer of level 9 or
// less, the two merge: the `Merge` flags are the lock, so of two touching
// archers only the one whose contact comes first merges, and the merged
// archer always takes the slot of the archer that was not carried. In battle
// it faces its target and shoots one pooled arrow at each launch event of
// its looping attack clip (the clip's length is the cadence); a dead target
// is replaced at once; the dead archer swaps its model for a rag-doll.
//
// A carried archer's own box collider is off: the template's model collider
// (on the same rigid body) keeps delivering its trigger contacts.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "game/level/ArcherData.h"
#include "game/units/FacingMemo.h"
#include "game/units/HealthFillWriter.h"
#include "game/units/PositionClamped.h"

namespace engine {
class Animator;
class BoxCollider;
class Image;
class RigidBody;
}  // namespace engine

namespace game {

class BattlePositionerHandler;
class DragonHandler;

class ArcherHandler : public engine::Component {
public:
    PositionClamped leftDownClampedData;
    PositionClamped rightUpClampData;
    engine::Ref<engine::Node> modelParent;
    engine::Ref<engine::Node> opponent;
    engine::Ref<engine::Node> worldCanvas;
    engine::Ref<engine::Node> cameraPoint;
    engine::Ref<DragonHandler> collidingDragonHandler;
    engine::Ref<ArcherHandler> mergingArcher;
    engine::Ref<ArcherHandler> collidingArcherHandler;
    engine::Ref<engine::Node> model;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::BoxCollider> collider;
    engine::Ref<engine::Image> healthFill;
    std::int32_t level = 0;
    std::string tag;
    engine::Vector3 offSet;
    float zCoord = 0.0f;
    bool isDragging = false;
    bool Battle = false;
    bool selected = false;
    bool DragonCollsion = false;
    bool archerCollision = false;
    bool _sattle = false;
    ArcherData archerData;
    std::int32_t archerAttack = 0;
    std::int32_t archerHealth = 0;
    bool Merge = false;
    bool mergeTween = false;
    bool died = false;
    engine::Ref<BattlePositionerHandler> _currentBattlePositionerHandler;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    engine::Vector3 NewPos;

    static constexpr float kSettleDelay = 0.25f;
    static constexpr float kDragFollowPerSecond = 10.0f;
    static constexpr std::int32_t kHighestMergingLevel = 9;

    // The attack trigger of a level: "Attack1" (up to 2), "Attack2" (3, 4),
    // "Attack3" (5 to 7), "Attack" (8 and up).
    static const char* AttackTrigger(std::int32_t unitLevel);

    void SetArcher(std::int32_t lvl, const std::string& unitTag);
    void StartBattle();
    // One hit; `attackerLevel` and the kind of `attacker` (a dragon's node, or
    // an arrow's) decide the flat reward of the rare units.
    void CalculateHealth(std::int32_t attack, std::int32_t attackerLevel, engine::Node* attacker);
    // An arrow's hit (also the named operation "CalculateHealth").
    void CalculateHealth(std::int32_t attack, std::int32_t attackerLevel) { CalculateHealth(attack, attackerLevel, nullptr); }
    void PlayVictoryAnimation();
    void CallBackForSattle();
    void setOpponentTransform();
    // Settles the unit on its current slot and makes it merge-ready (on
    // creation, after set-up, on release).
    void ReleaseSteps();
    // One arrow at the current target (the attack clip's launch event).
    void ShootArrow();
    void PlayIdleAnimation();
    // The pointer's world point at the depth `zCoord`, through the main camera.
    engine::Vector3 PointerWorldPoint() const;

    const char* ClassName() const override { return "ArcherHandler"; }
    const engine::OperationTable* Operations() const override;
    void Awake() override;
    void Update() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnTriggerEnter(const engine::Contact& contact) override;

private:
    void Drag();
    void SlotContact(const engine::Contact& contact);
    void MergeContact(ArcherHandler& other);
    // Whether this unit is the carried one of a merging pair (it then gives way).
    bool CarriedIn(const ArcherHandler& partner) const;
    void SetTrigger(const char* trigger);
    void PlayAttackAnimation();
    void Fire();
    void RagDollSteps();
    void Reward(std::int64_t coins);

    HealthFillWriter healthFillWriter;
    FacingMemo facing;
};

}  // namespace game
