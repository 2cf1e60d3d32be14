#pragma once
// An archer unit of either team (scene tag "TeamArcher" or "AiArcher").
// This part carries what the level and the squad set-up need: set-up from
// the data row, settling on the assigned slot (release steps), battle start
// with target choice, hits, death with the rag-doll swap and the report to
// the level controller. Dragging, merge contacts and shooting build on the
// same fields.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "game/level/ArcherData.h"
#include "game/units/PositionClamped.h"

namespace engine {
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

    void SetArcher(std::int32_t lvl, const std::string& unitTag);
    void StartBattle();
    // One hit; `attackerLevel` decides the flat reward of the rare units.
    void CalculateHealth(std::int32_t attack, std::int32_t attackerLevel);
    void PlayVictoryAnimation();
    void CallBackForSattle();
    void setOpponentTransform();
    // Settles the unit on its current slot (on creation, after set-up, on release).
    void ReleaseSteps();

    const char* ClassName() const override { return "ArcherHandler"; }
    const engine::OperationTable* Operations() const override;
    void Awake() override;
    void Update() override;

private:
    void RagDollSteps();
    void Reward(std::int64_t coins);
};

}  // namespace game
