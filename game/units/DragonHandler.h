#pragma once
// A dragon unit of either team (scene tag "TeamDragon" or "AiDragon"): the
// melee unit. Before the battle the player carries it between slots and
// drops it on an equal dragon to merge; in battle it runs at its target,
// stops on contact and bites every `Timer` seconds of contact.
//
// Contacts arrive in physics steps, before the frame's Update; a frame may
// hold no step or several. The handlers only set flags (`run`, `stop`,
// `collisionStay`) and count contact time; Update moves the unit:
//   - while running it lerps towards the target by frame time x lerpSpeed
//     and stops once within 0.25 of the target's centre;
//   - a stopped dragon holds `standinPos` and runs on as soon as its target
//     is more than 0.3 away (so a teammate or "Ranger" pause lasts until the
//     next frame whenever the target is farther than that);
//   - a dead target is replaced 0.3 s later (delayed call by name).
// Merge lock: whichever dragon of a touching pair handles the contact first
// clears the partner's `Merge`, so only one of them merges; the carried
// dragon is always the one destroyed, so the result takes the other's slot.
//
// Sides: a contact is an enemy when its tag is a unit tag of the other side,
// a teammate when it is a unit tag of this side (an archer of the own team
// included: a dragon pauses at it and never bites through it), "Ranger" an
// obstacle that never takes damage; other tags take no part in the battle.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "game/level/DragonData.h"
#include "game/units/HealthFillWriter.h"
#include "game/units/PositionClamped.h"

namespace engine {
class Animator;
class BoxCollider;
class CapsuleCollider;
class Image;
class RigidBody;
}  // namespace engine

namespace game {

class ArcherHandler;
class BattlePositionerHandler;

class DragonHandler : public engine::Component {
public:
    PositionClamped leftDownClampedData;
    PositionClamped rightUpClampData;
    engine::Ref<engine::Node> modelParent;
    engine::Ref<engine::Node> opponent;
    engine::Ref<engine::Node> worldCanvas;
    float Timer = 1.0f;
    float StopTimer = 0.5f;
    float moveSpeed = 0.0f;
    float disTest = 0.0f;
    engine::Ref<engine::RigidBody> rb;
    engine::Ref<engine::Node> cameraPoint;
    engine::Ref<engine::Node> model;
    engine::Ref<engine::CapsuleCollider> capCollider;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<DragonHandler> mergingDragonHandler;
    engine::Ref<DragonHandler> collidingDragonHandler;
    engine::Ref<ArcherHandler> collidingArcherHandler;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> healthFill;
    bool selected = false;
    bool Battle = false;
    bool Merge = false;
    bool archerCollision = false;
    bool dieOneTime = false;
    bool DragonCollsion = false;
    bool collisionStay = false;
    bool runAnim = false;
    bool dieAnim = false;
    bool victoryAnim = false;
    bool attckAnim = false;
    engine::Vector3 offSet;
    engine::Vector3 standinPos;
    engine::Vector3 direction;
    engine::Vector3 CurrentPlacePosition;
    float zCoord = 0.0f;
    float collisionTime = 0.0f;
    float stopTime = 0.0f;
    bool isDragging = false;
    bool run = false;
    bool stop = false;
    bool _sattle = false;
    std::int32_t level = 0;
    std::int32_t dragonAttack = 0;
    std::int32_t dragonHealth = 0;
    std::int32_t lerpSpeed = 2;
    game::DragonData DragonData;
    engine::Ref<BattlePositionerHandler> _currentBattlePositionerHandler;
    bool mergeTween = false;
    bool died = false;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    engine::Vector3 NewPos;

    static constexpr float kSettleDelay = 0.25f;
    static constexpr float kDragFollow = 10.0f;       // drag: share of the way per second
    static constexpr float kStopDistance = 0.25f;     // stop this close to the target's centre
    static constexpr float kResumeDistance = 0.3f;    // run on once the target is this far
    static constexpr float kRetargetDelay = 0.3f;     // after the target died
    static constexpr std::int32_t kMaxMergeLevel = 11;

    void SetDragon(std::int32_t lvl, const std::string& unitTag);
    void StartBattle();
    // One bite or arrow; `attacker` (the biting dragon's node or the arrow's)
    // only tells a rare dragon's bite from a rare archer's arrow.
    void CalculateHealth(std::int32_t attack, std::int32_t attackerLevel, engine::Node* attacker);
    // A hit without an attacker node (also the named operation "CalculateHealth").
    void CalculateHealth(std::int32_t attack, std::int32_t attackerLevel) { CalculateHealth(attack, attackerLevel, nullptr); }
    // Sphere off, every animation flag set (no more retargeting), "Victory".
    void PlayVictoryAnimation();
    void CallBackForSattle();
    void setOpponentTransform();
    // Also the pointer release: settles on the current slot, merge-ready again.
    void ReleaseSteps();
    void PlayRunAnimation();
    void PlayAttackAnimation();
    void PlayDieAniamtion();
    void setNewDestination() {}

    const char* ClassName() const override { return "DragonHandler"; }
    const engine::OperationTable* Operations() const override;
    void Awake() override;
    void Update() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnTriggerEnter(const engine::Contact& contact) override;
    void OnTriggerStay(const engine::Contact& contact) override;
    void OnTriggerExit(const engine::Contact& contact) override;

private:
    void RagDollSteps();
    void Reward(std::int64_t coins);
    void SetModelCollidersEnabled(bool enabled);
    void Drag();
    void RunAtTarget();
    // False: the contact is done with (no slot component, or the slot was taken).
    bool SlotContact(const engine::Contact& contact);
    // False: the contact carries no dragon unit.
    bool MergeContact(const engine::Contact& contact);
    void Bite(const engine::Contact& contact);
    void SetTrigger(const char* trigger);
    engine::Vector3 PointerWorldPoint() const;

    HealthFillWriter healthFillWriter;
};

}  // namespace game
