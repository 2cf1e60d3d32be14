#include "game/units/ArcherHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/OperationTable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "game/level/DataManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/MenuHooks.h"
#include "game/level/SoundHooks.h"
#include "game/units/BattlePositionerHandler.h"
#include "game/units/DragonHandler.h"
#include "game/units/UnitTree.h"

namespace game {
namespace {
constexpr std::int32_t kArcherRewardFactor = 25;

float FillShare(std::int32_t health, std::int32_t rowHealth) {
    if (rowHealth == 1) return 0.0f;
    return engine::Clamp01(static_cast<float>(health - 1) / static_cast<float>(rowHealth - 1));
}
}  // namespace

const engine::OperationTable* ArcherHandler::Operations() const {
    static const engine::OperationTable table = engine::OperationTable::For<ArcherHandler>()
                                                    .Add("CallBackForSattle", &ArcherHandler::CallBackForSattle)
                                                    .Add("setOpponentTransform", &ArcherHandler::setOpponentTransform)
                                                    .Add("CalculateHealth", &ArcherHandler::CalculateHealth);
    return &table;
}

void ArcherHandler::Awake() {
    Merge = true;
    ReleaseSteps();
}

void ArcherHandler::SetArcher(std::int32_t lvl, const std::string& unitTag) {
    level = lvl;
    GetNode().SetTag(unitTag);
    archerData = DataManager::instance ? DataManager::instance->GetArcherData(lvl) : DataManager::DefaultArcherRow(lvl);
    archerHealth = archerData.health;
    collider = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
    archerAttack = archerData.attackPower;

    const bool enemy = unitTag == "AiArcher";
    // A level without a row has no model: the unit then plays without one.
    if (archerData.model && modelParent) {
        if (model) engine::Engine::Current().Destroy(model.Get());
        model = engine::Ref<engine::Node>(archerData.model.Instantiate(modelParent.Get(), true));
        if (model) {
            model->SetLocalScale({archerData.scale, archerData.scale, archerData.scale});
        }
    }
    healthFill = engine::Ref<engine::Image>(FindHealthFill(GetNode(), enemy));
    if (model) {
        if (enemy) model->SetLocalRotation(engine::Quaternion::Identity());
        model->SetLocalPosition({0.0f, archerData.yPos, 0.0f});
    }
    ReleaseSteps();
}

void ArcherHandler::ReleaseSteps() {
    if (!_sattle && _currentBattlePositionerHandler) {
        _currentBattlePositionerHandler->SetObject(&GetNode());
        _currentBattlePositionerHandler->SetEnableBaseHighLighter(true);
        Invoke("CallBackForSattle", kSettleDelay);
    }
    isDragging = false;
    selected = false;
    Merge = true;
    if (collider) collider->SetEnabled(true);
}

void ArcherHandler::CallBackForSattle() {
    _sattle = true;
    if (_currentBattlePositionerHandler) _currentBattlePositionerHandler->SetEnableBaseHighLighter(true);
}

void ArcherHandler::StartBattle() {
    isDragging = false;
    Battle = true;
    selected = false;
    if (healthFill) healthFill->GetNode().SetActive(true);
    if (worldCanvas) worldCanvas->SetActive(true);
    setOpponentTransform();
}

void ArcherHandler::setOpponentTransform() {
    if (died || !LevelManager::instance) return;
    engine::Node* target = LevelManager::instance->SetTransform(&GetNode());
    opponent = engine::Ref<engine::Node>(target);
    if (!target) return;
    const std::string& own = GetNode().Tag();
    const std::string& other = target->Tag();
    if (other == "TeamDragon" || (other == "AiDragon" && other != own)) {
        collidingDragonHandler = engine::Ref<DragonHandler>(target->GetComponent<DragonHandler>());
        DragonCollsion = true;
        archerCollision = false;
    } else if (other == "TeamArcher" || (other == "AiArcher" && other != own)) {
        collidingArcherHandler = engine::Ref<ArcherHandler>(target->GetComponent<ArcherHandler>());
        DragonCollsion = false;
        archerCollision = true;
    }
}

void ArcherHandler::Update() {
    if (!Battle) return;
    if (healthFill) healthFill->SetFillAmount(FillShare(archerHealth, archerData.health));
    if (opponent && opponent.Get() != &GetNode()) GetNode().LookAt(*opponent);
    if (collidingDragonHandler && DragonCollsion && collidingDragonHandler->died) {
        collidingDragonHandler.Reset();
        setOpponentTransform();
    } else if (collidingArcherHandler && archerCollision && collidingArcherHandler->died) {
        collidingArcherHandler.Reset();
        setOpponentTransform();
    }
}

void ArcherHandler::CalculateHealth(std::int32_t attack, std::int32_t attackerLevel) {
    // A dead archer takes no more hits: a second death would pay the kill again.
    if (died) return;
    archerHealth -= attack;
    if (SoundHooks* sound = SoundHooks::Instance()) sound->PLayHumanHurtSfx();
    if (GetNode().Tag() == "AiArcher") Reward(HitReward(attack, archerAttack, attackerLevel, kArcherRewardFactor));
    if (archerHealth > 0) return;
    died = true;
    if (worldCanvas) worldCanvas->SetActive(false);
    if (LevelManager::instance) LevelManager::instance->RemoveObj(&GetNode());
    RagDollSteps();
}

void ArcherHandler::RagDollSteps() {
    if (worldCanvas) worldCanvas->SetActive(false);
    if (auto* body = GetComponent<engine::RigidBody>()) body->isKinematic = true;
    if (collider) collider->SetEnabled(false);
    if (model) engine::Engine::Current().Destroy(model.Get());
    model.Reset();
    if (archerData.ragDoll && modelParent) {
        model = engine::Ref<engine::Node>(archerData.ragDoll.Instantiate(modelParent.Get(), true));
        if (model) model->SetLocalScale({archerData.scale, archerData.scale, archerData.scale});
    }
    if (SoundHooks* sound = SoundHooks::Instance()) sound->HumanDieSfx();
    if (GetNode().Tag() == "AiArcher") {
        if (model) model->SetLocalRotation(engine::Quaternion::Identity());
        Reward(2 * static_cast<std::int64_t>(archerAttack));
    }
    if (model) model->SetLocalPosition({0.0f, archerData.yPos, 0.0f});
}

// The "Victory" trigger goes to the animation controller once units carry one.
void ArcherHandler::PlayVictoryAnimation() {}

void ArcherHandler::Reward(std::int64_t coins) {
    if (GameManager::instance) GameManager::instance->levelCash += static_cast<std::int32_t>(coins);
    if (MenuHooks* menus = MenuHooks::Instance()) menus->AddFightingCoins(coins);
}

}  // namespace game
