#include "game/units/DragonHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/OperationTable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "game/level/DataManager.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/MenuHooks.h"
#include "game/level/SoundHooks.h"
#include "game/units/ArcherHandler.h"
#include "game/units/BattlePositionerHandler.h"
#include "game/units/UnitTree.h"

namespace game {
namespace {
constexpr std::int32_t kDragonRewardFactor = 35;

float FillShare(std::int32_t health, std::int32_t rowHealth) {
    if (rowHealth == 1) return 0.0f;
    return engine::Clamp01(static_cast<float>(health - 1) / static_cast<float>(rowHealth - 1));
}
}  // namespace

const engine::OperationTable* DragonHandler::Operations() const {
    static const engine::OperationTable table = engine::OperationTable::For<DragonHandler>()
                                                    .Add("CallBackForSattle", &DragonHandler::CallBackForSattle)
                                                    .Add("setOpponentTransform", &DragonHandler::setOpponentTransform)
                                                    .Add("CalculateHealth", static_cast<void (DragonHandler::*)(std::int32_t, std::int32_t)>(
                                                                                &DragonHandler::CalculateHealth));
    return &table;
}

void DragonHandler::Awake() {
    Merge = true;
    ReleaseSteps();
}

void DragonHandler::SetDragon(std::int32_t lvl, const std::string& unitTag) {
    level = lvl;
    GetNode().SetTag(unitTag);
    DragonData = DataManager::instance ? DataManager::instance->GetDragonData(lvl) : DataManager::DefaultDragonRow(lvl);
    dragonAttack = DragonData.attackPower;
    dragonHealth = DragonData.health;

    const bool enemy = unitTag == "AiDragon";
    if (DragonData.model && modelParent) {
        if (model) engine::Engine::Current().Destroy(model.Get());
        model = engine::Ref<engine::Node>(DragonData.model.Instantiate(modelParent.Get(), true));
        if (model) model->SetLocalScale({DragonData.scale, DragonData.scale, DragonData.scale});
    }
    healthFill = engine::Ref<engine::Image>(FindHealthFill(GetNode(), enemy));
    if (model) {
        if (enemy) model->SetLocalRotation(engine::Quaternion::Identity());
        model->SetLocalPosition({0.0f, DragonData.yPos, 0.0f});
        boxCollider = engine::Ref<engine::BoxCollider>(model->GetComponentInChildren<engine::BoxCollider>());
        capCollider = engine::Ref<engine::CapsuleCollider>(model->GetComponentInChildren<engine::CapsuleCollider>());
    }
    ReleaseSteps();
    if (rb) rb->isKinematic = true;
}

void DragonHandler::ReleaseSteps() {
    if (!_sattle && _currentBattlePositionerHandler) {
        _currentBattlePositionerHandler->SetObject(&GetNode());
        _currentBattlePositionerHandler->SetEnableBaseHighLighter(true);
        Invoke("CallBackForSattle", kSettleDelay);
    }
    CurrentPlacePosition = GetNode().Position();
    isDragging = false;
    selected = false;
    Merge = true;
    SetModelCollidersEnabled(true);
}

void DragonHandler::SetModelCollidersEnabled(bool enabled) {
    if (boxCollider) boxCollider->SetEnabled(enabled);
    if (capCollider) capCollider->SetEnabled(enabled);
}

void DragonHandler::CallBackForSattle() {
    _sattle = true;
    if (_currentBattlePositionerHandler) _currentBattlePositionerHandler->SetEnableBaseHighLighter(true);
}

void DragonHandler::StartBattle() {
    Battle = true;
    Merge = false;
    if (isDragging) GetNode().SetPosition(CurrentPlacePosition);
    isDragging = false;
    selected = false;
    if (boxCollider && capCollider) SetModelCollidersEnabled(true);
    if (healthFill) healthFill->GetNode().SetActive(true);
    if (worldCanvas) worldCanvas->SetActive(true);
    setOpponentTransform();
}

void DragonHandler::setOpponentTransform() {
    if (died || victoryAnim || !LevelManager::instance) return;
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
    if (target != &GetNode()) {
        collisionStay = false;
        run = true;
        stop = false;
    }
}

void DragonHandler::Update() {
    if (Battle && healthFill) healthFill->SetFillAmount(FillShare(dragonHealth, DragonData.health));
}

void DragonHandler::CalculateHealth(std::int32_t attack, std::int32_t attackerLevel, engine::Node* attacker) {
    (void)attacker;
    // A dead dragon takes no more bites: a second death would pay the kill again.
    if (died) return;
    if (SoundHooks* sound = SoundHooks::Instance()) sound->PlayDinoAttackSfx();
    dragonHealth -= attack;
    if (GetNode().Tag() == "AiDragon") Reward(HitReward(attack, dragonAttack, attackerLevel, kDragonRewardFactor));
    if (dragonHealth > 0) return;
    if (rb) rb->isKinematic = true;
    if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
    DragonCollsion = collisionStay = run = stop = archerCollision = false;
    collisionTime = stopTime = 0.0f;
    died = true;
    if (worldCanvas) worldCanvas->SetActive(false);
    if (LevelManager::instance) LevelManager::instance->RemoveObj(&GetNode());
    RagDollSteps();
}

void DragonHandler::RagDollSteps() {
    if (worldCanvas) worldCanvas->SetActive(false);
    if (model) engine::Engine::Current().Destroy(model.Get());
    model.Reset();
    boxCollider.Reset();
    capCollider.Reset();
    if (DragonData.ragDoll && modelParent) {
        model = engine::Ref<engine::Node>(DragonData.ragDoll.Instantiate(modelParent.Get(), true));
        if (model) model->SetLocalScale({DragonData.scale, DragonData.scale, DragonData.scale});
    }
    if (GetNode().Tag() == "AiDragon") {
        if (model) model->SetLocalRotation(engine::Quaternion::Identity());
        Reward(2 * static_cast<std::int64_t>(dragonAttack));
    }
    if (SoundHooks* sound = SoundHooks::Instance()) sound->PlayDinoDieSfx();
    if (model) model->SetLocalPosition({0.0f, DragonData.yPos, 0.0f});
}

void DragonHandler::PlayVictoryAnimation() {
    if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
    runAnim = dieAnim = victoryAnim = attckAnim = true;
}

void DragonHandler::Reward(std::int64_t coins) {
    if (GameManager::instance) GameManager::instance->levelCash += static_cast<std::int32_t>(coins);
    if (MenuHooks* menus = MenuHooks::Instance()) menus->AddFightingCoins(coins);
}

}  // namespace game
