#pragma once
// A dragon unit of either team (scene tag "TeamDragon" or "AiDragon"). This
// part carries set-up from the data row, settling on the assigned slot,
// battle start with target choice, bites taken, death with the rag-doll swap
// and the report to the level controller. Dragging, merging, running and
// biting build on the same fields.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "game/level/DragonData.h"
#include "game/units/PositionClamped.h"

namespace engine {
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

    void SetDragon(std::int32_t lvl, const std::string& unitTag);
    void StartBattle();
    // One bite or arrow; `attacker` takes no part in the result.
    void CalculateHealth(std::int32_t attack, std::int32_t attackerLevel, engine::Node* attacker);
    // A hit without an attacker node (also the named operation "CalculateHealth").
    void CalculateHealth(std::int32_t attack, std::int32_t attackerLevel) { CalculateHealth(attack, attackerLevel, nullptr); }
    void PlayVictoryAnimation();
    void CallBackForSattle();
    void setOpponentTransform();
    void ReleaseSteps();

    const char* ClassName() const override { return "DragonHandler"; }
    const engine::OperationTable* Operations() const override;
    void Awake() override;
    void Update() override;

private:
    void RagDollSteps();
    void Reward(std::int64_t coins);
    void SetModelCollidersEnabled(bool enabled);
};

}  // namespace game
