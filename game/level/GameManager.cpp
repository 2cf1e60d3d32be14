#include "game/level/GameManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/OperationTable.h"
#include "game/level/AdsHooks.h"
#include "game/level/LevelManager.h"
#include "game/level/MenuHooks.h"
#include "game/level/ShowcaseHooks.h"
#include "game/units/ArcherHandler.h"
#include "game/units/BattlePositionerHandler.h"
#include "game/units/DragonHandler.h"
#include "game/units/ParticleEffect.h"

namespace game {

engine::Ref<GameManager> GameManager::instance;

const engine::OperationTable* GameManager::Operations() const {
    static const engine::OperationTable table = engine::OperationTable::For<GameManager>()
                                                    .Add("DisableBanner", &GameManager::DisableBanner)
                                                    .Add("SetUserObjects", &GameManager::SetUserObjects)
                                                    .Add("AddNewDragon", &GameManager::AddNewDragon)
                                                    .Add("AddNewArcher", &GameManager::AddNewArcher)
                                                    .Add("EnablePlayerTeam", &GameManager::EnablePlayerTeam)
                                                    .Add("enableButtons", &GameManager::enableButtons)
                                                    .Add("OnAnimationComplete", &GameManager::OnAnimationComplete);
    return &table;
}

void GameManager::Awake() { instance = engine::Ref<GameManager>(this); }

void GameManager::Start() {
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

void GameManager::SetUpData() { Invoke("SetUserObjects", kSetUserObjectsDelay); }

void GameManager::SetUserObjects() {
    LevelManager* level = LevelManager::instance.Get();
    if (!level) return;
    if (level->setPLayerDragons) SetPlayerDragons();
    if (level->SetPlayerArhcers) SetPlayerArchers();
    unlockedArcherLevel = std::min(level->savedData.archerLevel, kMaxArcherLevel);
    unlockedDragonLevel = std::min(level->savedData.dinoLevel, kMaxDragonLevel);
}

BattlePositionerHandler* GameManager::FirstFree(const std::vector<engine::Ref<BattlePositionerHandler>>& slots) {
    for (const auto& slot : slots) {
        if (slot && !slot->EnableBaseHighLighter()) return slot.Get();
    }
    return nullptr;
}

void GameManager::SetPlayerDragons() {
    if (!LevelManager::instance || !Player) return;
    const std::vector<std::int32_t> levels = LevelManager::instance->savedData.playerDragonLevels;
    for (std::int32_t saved : levels) {
        engine::Node* unit = dragon.Instantiate(Player.Get(), false);
        if (!unit) continue;
        unit->SetRotation(engine::Quaternion::Identity());
        BattlePositionerHandler* slot = FirstFree(dragonPositionHandlerArr);
        if (!slot) slot = FirstFree(archerPositionHandlerArr);
        auto* handler = unit->GetComponent<DragonHandler>();
        if (!slot || !handler) {
            engine::Engine::Current().Destroy(unit);
            continue;
        }
        handler->_currentBattlePositionerHandler = engine::Ref<BattlePositionerHandler>(slot);
        unit->SetLocalPosition(slot->GetNode().Position());
        slot->SetEnableBaseHighLighter(true);
        handler->SetDragon(std::min(saved, kMaxDragonLevel), "TeamDragon");
    }
}

void GameManager::SetPlayerArchers() {
    if (!LevelManager::instance || !Player) return;
    const std::vector<std::int32_t> levels = LevelManager::instance->savedData.playerArcherLevels;
    for (std::int32_t saved : levels) {
        engine::Node* unit = archer.Instantiate(Player.Get(), false);
        if (!unit) continue;
        unit->SetRotation(engine::Quaternion::Identity());
        BattlePositionerHandler* slot = FirstFree(archerPositionHandlerArr);
        if (!slot) slot = FirstFree(dragonPositionHandlerArr);
        auto* handler = unit->GetComponent<ArcherHandler>();
        if (!slot || !handler) {
            engine::Engine::Current().Destroy(unit);
            continue;
        }
        handler->_currentBattlePositionerHandler = engine::Ref<BattlePositionerHandler>(slot);
        unit->SetLocalPosition(slot->GetNode().Position());
        slot->SetEnableBaseHighLighter(true);
        handler->SetArcher(std::min(saved, kMaxArcherLevel), "TeamArcher");
    }
}

BattlePositionerHandler* GameManager::SlotForNewUnit(const engine::Ref<BattlePositionerHandler>& preferred,
                                                     const std::vector<engine::Ref<BattlePositionerHandler>>& first,
                                                     const std::vector<engine::Ref<BattlePositionerHandler>>& second) const {
    if (preferred && !preferred->EnableBaseHighLighter()) return preferred.Get();
    if (BattlePositionerHandler* slot = FirstFree(first)) return slot;
    return FirstFree(second);
}

void GameManager::StartSummonShowcase(const engine::Vector3& at) {
    if (mergeParticlesPrefab) mergeParticlesPrefab->SetPosition(at);
    if (mergeParticles) mergeParticles->Play();
    summonAnimation = true;
    if (MenuHooks* menus = MenuHooks::Instance()) menus->DisableMainMenu();
    if (Player) {
        for (int i = 0; i < Player->ChildCount(); ++i) {
            if (engine::Node* child = Player->GetChild(i)) child->SetActive(false);
        }
    }
}

bool GameManager::AddNewDragon(std::int32_t level) {
    if (!Player) {
        engine::Log::Error("AddNewDragon: no squad node.");
        return false;
    }
    engine::Node* unit = dragon.Instantiate();
    if (!unit) return false;
    auto* handler = unit->GetComponent<DragonHandler>();
    unit->SetRotation(engine::Quaternion::Identity());
    if (level == 0) unit->SetParent(Player.Get());
    BattlePositionerHandler* slot = SlotForNewUnit(defaultDragonPositionHandler, dragonPositionHandlerArr, archerPositionHandlerArr);
    if (!slot || !handler) {
        engine::Engine::Current().Destroy(unit);
        return false;
    }
    handler->_currentBattlePositionerHandler = engine::Ref<BattlePositionerHandler>(slot);
    unit->SetPosition(slot->GetNode().Position());
    std::int32_t unitLevel = level;
    if (level == 0) {
        unitLevel = dragonLevel;
    } else {
        // Without a showcase camera there is nothing to end the showcase, so
        // the unit is placed as if the camera were busy.
        ShowcaseHooks* camera = ShowcaseHooks::Instance();
        if (camera && !camera->IsAnimating()) {
            StartSummonShowcase(slot->GetNode().Position());
            camera->AniamteForDragon(handler, 180.0f, 0.0f, 1.0f, level);
        }
        unit->SetParent(Player.Get());
    }
    handler->SetDragon(unitLevel, "TeamDragon");
    return true;
}

bool GameManager::AddNewArcher(std::int32_t level) {
    if (!Player) {
        engine::Log::Error("AddNewArcher: no squad node.");
        return false;
    }
    engine::Node* unit = archer.Instantiate();
    if (!unit) return false;
    auto* handler = unit->GetComponent<ArcherHandler>();
    unit->SetRotation(engine::Quaternion::Identity());
    if (level == 0) unit->SetParent(Player.Get());
    BattlePositionerHandler* slot = SlotForNewUnit(defaultArcherPositionHandler, archerPositionHandlerArr, dragonPositionHandlerArr);
    if (!slot || !handler) {
        engine::Engine::Current().Destroy(unit);
        return false;
    }
    handler->_currentBattlePositionerHandler = engine::Ref<BattlePositionerHandler>(slot);
    unit->SetPosition(slot->GetNode().Position());
    std::int32_t unitLevel = level;
    if (level == 0) {
        unitLevel = archerLevel;
    } else {
        ShowcaseHooks* camera = ShowcaseHooks::Instance();
        if (camera && !camera->IsAnimating()) {
            StartSummonShowcase(slot->GetNode().Position());
            camera->AniamteForArcher(handler, 180.0f, 0.0f, 1.0f, level);
        }
        unit->SetParent(Player.Get());
    }
    handler->SetArcher(unitLevel, "TeamArcher");
    return true;
}

void GameManager::OnAnimationComplete() {
    if (!dragonAimating && !archerAnimating) summonAnimation = false;
    Invoke("EnablePlayerTeam", kEnablePlayerTeamDelay);
    Invoke("enableButtons", kEnableButtonsDelay);
}

void GameManager::EnablePlayerTeam() {
    if (!Player) return;
    for (int i = 0; i < Player->ChildCount(); ++i) {
        if (engine::Node* child = Player->GetChild(i)) child->SetActive(true);
    }
}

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
    auto occupied = [](const std::vector<engine::Ref<BattlePositionerHandler>>& slots) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& slot : slots) list.push_back(slot && slot->EnableBaseHighLighter());
        return list;
    };
    out["slots"] = {{"dragon", occupied(dragonPositionHandlerArr)}, {"archer", occupied(archerPositionHandlerArr)}};
    return true;
}

}  // namespace game
