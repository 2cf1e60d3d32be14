/*
 * Turns a unit's side, level and place into what is drawn or reported, and works out from the live
 * scene what a drag would do if it ended now. The small functions keep no state: UnitCentre gives
 * the world point that DeviceScreenPoint can then project. CurrentDragLook reads the squad from
 * LevelManager and the board from GameManager afresh on each call. The nodes and slot it returns
 * are plain pointers, so use them at once and do not keep them across frames.
 */
#include "game/units/UnitLooks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Node.h"
#include "engine/input/Camera.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/units/ArcherHandler.h"
#include "game/units/BattlePositionerHandler.h"
#include "game/units/DragonHandler.h"

namespace game {
namespace {
// Half the height of a unit's model at scale 1 (both models stand about 0.9 high).
constexpr float kHalfHeight = 0.45f;
// A dragged unit is over a slot when its ground point lies this near the slot's centre.
constexpr float kSlotReach = 0.75f;
}  // namespace

std::optional<Team> TeamOfTag(const std::string& tag) {
    if (tag == "TeamDragon" || tag == "TeamArcher") return Team::Player;
    if (tag == "AiDragon" || tag == "AiArcher") return Team::Enemy;
    return std::nullopt;
}

const char* TeamName(Team team) { return team == Team::Player ? "player" : "enemy"; }

engine::Color TeamColor(Team team) {
    return team == Team::Player ? engine::Color{0.16f, 0.47f, 0.96f, 1.0f} : engine::Color{0.92f, 0.2f, 0.2f, 1.0f};
}

std::string HexColor(const engine::Color& c) {
    // Clamping before scaling keeps a channel within two hex digits: 0.16 becomes 40.8, rounds to
    // 41 and prints as 29, while 1.7 prints as FF.
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
    return text;
}

std::string LevelBadge(int level) { return std::to_string(level); }

engine::Vector3 UnitCentre(const engine::Node& unit) {
    // Half the height grows with the world scale, so a unit at scale 2 is raised by 0.9.
    return unit.Position() + engine::Vector3{0.0f, kHalfHeight * unit.LossyScale().y, 0.0f};
}

std::optional<engine::Vector2> DeviceScreenPoint(const engine::Camera& camera, const engine::Vector3& world) {
    const engine::Vector3 p = camera.WorldToScreenPoint(world);
    // A point behind the camera would still project to some pixel, so depth is tested before x and
    // y are used.
    if (p.z <= 0.0f) return std::nullopt;
    return engine::Vector2{p.x, static_cast<float>(camera.PixelHeight()) - p.y};
}

DragLook CurrentDragLook() {
    DragLook look;
    LevelManager* level = LevelManager::instance.Get();
    if (!level || !level->player) return look;
    struct Member {
        const engine::Node* node;
        bool dragon;
        int level;
        bool dragging;
    };
    // Read every frame the window draws: the list keeps its storage.
    thread_local std::vector<Member> squad;
    // Drops the nodes of the last call, which may be gone by now.
    squad.clear();
    for (int i = 0; i < level->player->ChildCount(); ++i) {
        const engine::Node* child = level->player->GetChild(i);
        if (!child || !child->IsAlive() || !child->ActiveInHierarchy()) continue;
        if (const auto* d = child->GetComponent<DragonHandler>()) {
            squad.push_back({child, true, d->level, d->isDragging});
        } else if (const auto* a = child->GetComponent<ArcherHandler>()) {
            squad.push_back({child, false, a->level, a->isDragging});
        }
    }
    const auto dragged = std::find_if(squad.begin(), squad.end(), [](const Member& m) { return m.dragging; });
    if (dragged == squad.end()) return look;
    look.dragged = dragged->node;
    const int cap = dragged->dragon ? DragonHandler::kMaxMergeLevel : ArcherHandler::kHighestMergingLevel;
    // The cap is the highest level that still merges, so a unit exactly at the cap keeps its
    // partners and one above it gets none.
    if (dragged->level <= cap) {
        for (const Member& m : squad) {
            if (m.node != dragged->node && m.dragon == dragged->dragon && m.level == dragged->level) look.partners.push_back(m.node);
        }
    }
    if (GameManager* board = GameManager::instance.Get()) {
        const engine::Vector3 at = dragged->node->Position();
        float best = kSlotReach * kSlotReach;
        for (const auto* side : {&board->dragonPositionHandlerArr, &board->archerPositionHandlerArr}) {
            for (const auto& slot : *side) {
                if (!slot || !slot->GetNode().ActiveInHierarchy()) continue;
                const engine::Vector3 p = slot->GetNode().Position();
                // Height is left out and squares are compared: 0.6 and 0.4 off gives 0.52, within
                // 0.5625, but 0.6 and 0.5 gives 0.61 and misses.
                const float d2 = (p.x - at.x) * (p.x - at.x) + (p.z - at.z) * (p.z - at.z);
                // The limit shrinks with each hit, so the nearest slot remains; on a tie the later
                // one wins.
                if (d2 <= best) {
                    best = d2;
                    look.slotUnder = slot.Get();
                }
            }
        }
    }
    return look;
}

}  // namespace game
