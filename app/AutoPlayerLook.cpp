#include "app/AutoPlayerLook.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/core/Scene.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/UiManager.h"
#include "game/units/BattlePositionerHandler.h"
#include "game/units/CameraHandler.h"
#include "monetization/ads/AdsManager.h"

namespace app {
namespace {
// The objects a player's eye takes in: the level, the board, the menus, the showcase camera, the ads.
const char* const kLookedAtObjects[] = {"LevelManager", "GameManager", "UiManager", "CameraHandler", "AdsManager"};
constexpr std::size_t kObjectCount = sizeof(kLookedAtObjects) / sizeof(kLookedAtObjects[0]);
enum : std::size_t { kLevelManager, kGameManager, kUiManager, kCameraHandler, kAdsManager };

// As the snapshot holds text: valid UTF-8, damaged sequences replaced.
std::string Repaired(std::string text) {
    return engine::IsValidUtf8(text) ? text : engine::RepairUtf8(text);
}

void RepairStrings(nlohmann::json& value) {
    if (value.is_string()) {
        auto& text = value.get_ref<std::string&>();
        if (!engine::IsValidUtf8(text)) text = engine::RepairUtf8(text);
    } else if (value.is_array() || value.is_object()) {
        for (auto& element : value) RepairStrings(element);
    }
}

// A snapshot section the game registers, as the snapshot builds it (a
// section that throws is logged and reads as null).
nlohmann::json Section(const std::string& key) {
    const auto& sections = engine::ScenarioHooks::Sections();
    const auto it = sections.find(key);
    if (it == sections.end()) return nullptr;
    try {
        nlohmann::json value = it->second();
        RepairStrings(value);
        return value;
    } catch (const std::exception& e) {
        engine::Log::Error("snapshot section " + key + " failed: " + e.what());
        return nullptr;
    }
}
}  // namespace

AutoPlayView AutoPlayerLook::Look(bool whole) {
    AutoPlayView v;
    const auto& t = eng.TimeNow();
    v.frame = static_cast<std::int64_t>(t.frameCount);
    v.gameTime = t.time;
    v.realTime = t.unscaledTime;
    v.timeScale = t.timeScale;
    if (const engine::Scene* scene = eng.ActiveScene()) v.scene = Repaired(scene->Name());

    // The objects: of each class looked at, the last live instance (each
    // describes itself whatever its state, so the last is the one the
    // snapshot's section keeps). Which components those are is looked up
    // again only when components, parents or the order of nodes changed.
    if (instancesRevision != engine::Node::StructureRevision()) {
        instances.clear();
        eng.ForEachNode([&](engine::Node& node) {
            for (const auto& c : node.Components()) {
                const char* name = c->ClassName();
                for (std::size_t k = 0; k < kObjectCount; ++k) {
                    if (name[0] == kLookedAtObjects[k][0] && std::strcmp(name, kLookedAtObjects[k]) == 0) {
                        instances.push_back({engine::Ref<engine::Component>(c.get()), k});
                        break;
                    }
                }
            }
        });
        instancesRevision = engine::Node::StructureRevision();
    }
    const engine::Component* last[kObjectCount] = {};
    for (const Instance& instance : instances) {
        const engine::Component* c = instance.component.Get();
        if (c && c->IsAlive()) last[instance.kind] = c;
    }
    if (const auto* levels = dynamic_cast<const game::LevelManager*>(last[kLevelManager])) {
        v.levelLoaded = bool(levels->levelSetUp);
        v.level = levels->loadLevel;
        v.battleStarted = levels->startBattle;
        v.decided = levels->callOnce;
    }
    if (!whole) return v;  // a battle watched: its clock, the scene and whether it is decided

    if (const auto* menus = dynamic_cast<const game::UiManager*>(last[kUiManager])) {
        v.tutorial = menus->tutorial;
        v.coins = menus->userCoins;
        v.diamonds = menus->userDiamonds;
        v.dragonPrice = menus->dragonAmount;
        v.archerPrice = menus->archerAmount;
        v.dragonAdMode = menus->showdragonAd;
        v.archerAdMode = menus->showArcherAd;
    }
    if (const auto* board = dynamic_cast<const game::GameManager*>(last[kGameManager])) {
        auto free = [](const std::vector<engine::Ref<game::BattlePositionerHandler>>& slots) {
            int count = 0;
            for (const auto& slot : slots) count += !(slot && slot->EnableBaseHighLighter());
            return count;
        };
        v.freeDragonSlots = free(board->dragonPositionHandlerArr);
        v.freeArcherSlots = free(board->archerPositionHandlerArr);
        v.showcase = board->dragonAimating || board->archerAnimating || board->summonAnimation;
    }
    if (const auto* camera = dynamic_cast<const game::CameraHandler*>(last[kCameraHandler])) {
        v.showcase = v.showcase || camera->_animating;
    }
    if (const auto* ads = dynamic_cast<const monetization::AdsManager*>(last[kAdsManager])) {
        v.rewardedAdReady = ads->RewardedAdAvailable();
    }
    // The board's units and the ad on screen, as the game describes them.
    nlohmann::json s = nlohmann::json::object();
    s["units"] = Section("units");
    s["ads"]["onScreen"] = Section("ads.onScreen");
    const AutoPlayView described = ReadAutoPlayView(s);
    v.squad = described.squad;
    v.fullScreenAd = described.fullScreenAd;
    if (engine::ScenarioHooks::Sections().count("ads.rewards") > 0) {
        v.rewardsDelivered = static_cast<int>(monetization::AdsManager::RewardOutcomes().size());
    }

    // The UI: the first node of each name, active in the hierarchy; a
    // button's interactable; the level caption's text. Which nodes those
    // are is looked up again only when the UI's nodes changed.
    engine::UiSystem& ui = eng.Ui();
    if (glanceRevision != ui.UiNodesRevision()) {
        glance.clear();
        caption = nullptr;
        std::unordered_set<std::string_view> seen;
        for (engine::Node* node : ui.UiNodes()) {
            const std::string& name = node->Name();
            if (name.empty() || !seen.insert(name).second) continue;
            if (name == "level") caption = node->GetComponent<engine::Text>();
            glance.push_back({node, node->GetComponent<engine::Button>(), Repaired(name)});
        }
        // In the snapshot's key order.
        std::stable_sort(glance.begin(), glance.end(),
                         [](const Glance& a, const Glance& b) { return a.name < b.name; });
        glanceRevision = ui.UiNodesRevision();
    }
    for (const Glance& g : glance) {
        if (!g.node->ActiveInHierarchy()) continue;
        v.visible.push_back(g.name);
        if (g.button && g.button->interactable) v.tappable.push_back(g.name);
    }
    if (caption) ApplyLevelCaption(v, Repaired(caption->text));
    return v;
}

}  // namespace app
