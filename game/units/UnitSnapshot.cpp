/*
 * Builds the JSON picture of both sides' units and turns slot names back into world points.
 * DescribeUnits takes the drag state once, fills one Listed per side through Describe and
 * AddLooks, and only then links opponents by index, which needs both lists complete. SlotName and
 * SlotPoint use the same array indices, so a slot name read from the snapshot can be used as a
 * point name. Everything is read from the managers at the time of the call, and a missing manager
 * gives empty lists, a null slot or no point.
 */
#include "game/units/UnitSnapshot.h"

#include <charconv>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/ScenarioHooks.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/units/ArcherHandler.h"
#include "game/units/BattlePositionerHandler.h"
#include "game/units/DragonHandler.h"
#include "game/units/UnitLooks.h"
#include "engine/input/Camera.h"
#include <algorithm>

namespace game {
namespace {
using Json = nlohmann::ordered_json;

Json SlotName(const BattlePositionerHandler* slot) {
    // Returning nullptr makes a JSON null, which stands for a unit without a slot or a board that
    // does not exist.
    if (!slot || !GameManager::instance) return nullptr;
    const auto& dragons = GameManager::instance->dragonPositionHandlerArr;
    for (std::size_t i = 0; i < dragons.size(); ++i) {
        // Slots are matched by address, and the index counts empty entries too, so it stays the
        // position in the array that SlotPoint looks up.
        if (dragons[i].Get() == slot) return "dragon-slot:" + std::to_string(i);
    }
    const auto& archers = GameManager::instance->archerPositionHandlerArr;
    for (std::size_t i = 0; i < archers.size(); ++i) {
        if (archers[i].Get() == slot) return "archer-slot:" + std::to_string(i);
    }
    return nullptr;
}

// The model a unit wears: the name of the content template it was built from
// (its root keeps it), null before it has one.
Json ModelName(const engine::Node* model) {
    if (!model || !model->IsAlive()) return nullptr;
    return model->Name();
}

Json Position(const engine::Node& node) {
    const engine::Vector3 p = node.Position();
    return Json::array({p.x, p.y, p.z});
}

Json Describe(const DragonHandler& d) {
    // An ordered JSON object keeps insertion order, so the order of these fields is the order in
    // the output.
    Json out = {{"tag", d.GetNode().Tag()}, {"level", d.level},
            {"slot", SlotName(d._currentBattlePositionerHandler.Get())},
            {"health", d.dragonHealth}, {"attack", d.dragonAttack}, {"died", d.died},
            {"settled", d._sattle}, {"position", Position(d.GetNode())}};
    out["model"] = ModelName(d.model.Get());
    // How the dragon moves in battle.
    out["run"] = d.run;
    out["stop"] = d.stop;
    out["collisionStay"] = d.collisionStay;
    return out;
}

Json Describe(const ArcherHandler& a) {
    Json out = {{"tag", a.GetNode().Tag()}, {"level", a.level},
            {"slot", SlotName(a._currentBattlePositionerHandler.Get())},
            {"health", a.archerHealth}, {"attack", a.archerAttack}, {"died", a.died},
            {"settled", a._sattle}, {"position", Position(a.GetNode())}};
    out["model"] = ModelName(a.model.Get());
    return out;
}

// How the unit reads on screen: its side and the side's colour, its level
// badge, its centre on the device screen (null off the camera), and whether
// the unit being dragged could merge with it.
void AddLooks(Json& entry, const engine::Node& unit, Team team, int level, const DragLook& drag) {
    entry["team"] = TeamName(team);
    entry["teamColor"] = HexColor(TeamColor(team));
    entry["badge"] = LevelBadge(level);
    // Stays null without a main camera as well. A point in front of the camera but outside the
    // window's edges still gets its coordinates.
    Json screen = nullptr;
    if (const engine::Camera* camera = engine::Camera::Main()) {
        if (const auto p = DeviceScreenPoint(*camera, UnitCentre(unit))) screen = Json::array({p->x, p->y});
    }
    entry["screen"] = screen;
    // Partners are matched by node address. The dragged unit is not in its own partner list, so
    // its entry says false.
    entry["mergePartner"] = std::find(drag.partners.begin(), drag.partners.end(), &unit) != drag.partners.end();
}

// The listed units with their targets; `opponent` is resolved once both sides are listed.
struct Listed {
    Team team;
    DragLook drag;
    // nodes, opponents and entries run in parallel: index i means the same unit in all three, so
    // anything added to one must be added to the others.
    std::vector<const engine::Node*> nodes;
    std::vector<const engine::Node*> opponents;
    Json entries = Json::array();

    // Both kinds share the board and battle flags.
    template <class Unit>
    void Add(const Unit& unit) {
        nodes.push_back(&unit.GetNode());
        opponents.push_back(unit.opponent.Get());
        Json entry = Describe(unit);
        entry["battle"] = unit.Battle;
        entry["dragging"] = unit.isDragging;
        entry["merge"] = unit.Merge;
        AddLooks(entry, unit.GetNode(), team, unit.level, drag);
        entries.push_back(std::move(entry));
    }
    // Index of each unit's opponent in `other`, or null (no target, itself, or no longer listed).
    void ResolveOpponents(const Listed& other) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Json index = nullptr;
            for (std::size_t k = 0; k < other.nodes.size(); ++k) {
                // The position in the other side's list is the answer: if this unit's target is
                // the third node there, the index is 2.
                if (opponents[i] && other.nodes[k] == opponents[i]) index = k;
            }
            entries[i]["opponent"] = index;
        }
    }
};
}  // namespace

Json DescribeUnits() {
    // Taken once and copied into both lists, so that every entry is judged against the same drag.
    const DragLook drag = CurrentDragLook();
    Listed player{Team::Player, drag};
    Listed enemy{Team::Enemy, drag};
    if (LevelManager* level = LevelManager::instance.Get()) {
        if (level->player) {
            for (int i = 0; i < level->player->ChildCount(); ++i) {
                engine::Node* child = level->player->GetChild(i);
                // Inactive children are listed here, although CurrentDragLook passes over them
                // when it looks for partners.
                if (!child || !child->IsAlive()) continue;
                // Children that are neither dragon nor archer are left out, so an index in the
                // list can be lower than the child's index.
                if (auto* d = child->GetComponent<DragonHandler>()) player.Add(*d);
                else if (auto* a = child->GetComponent<ArcherHandler>()) player.Add(*a);
            }
        }
        for (const auto& d : level->aiDragonHandlers) {
            if (d) enemy.Add(*d);
        }
        for (const auto& a : level->aiArhcerHandlers) {
            if (a) enemy.Add(*a);
        }
    }
    // Each side looks its targets up in the other's nodes, so neither call may move above the
    // loops that fill the lists.
    player.ResolveOpponents(enemy);
    enemy.ResolveOpponents(player);
    return {{"player", player.entries}, {"enemy", enemy.entries}};
}

std::optional<engine::Vector3> SlotPoint(bool dragonSide, const std::string& argument) {
    if (!GameManager::instance) return std::nullopt;
    std::size_t index = 0;
    const char* last = argument.data() + argument.size();
    // An unsigned parse takes digits only: "-1" and "" fail, "3a" stops before the end, and a
    // number too large for the type reports an error. Each of these gives no point.
    const auto [end, ec] = std::from_chars(argument.data(), last, index);
    if (argument.empty() || ec != std::errc{} || end != last) return std::nullopt;
    const auto& slots = dragonSide ? GameManager::instance->dragonPositionHandlerArr
                                   : GameManager::instance->archerPositionHandlerArr;
    // The array may hold empty entries, so an index in range is not enough.
    if (index >= slots.size() || !slots[index]) return std::nullopt;
    return slots[index]->GetNode().Position();
}

void RegisterUnitSnapshot() {
    // The hooks are given functions and not results, so registering needs no level or board to
    // exist yet.
    engine::ScenarioHooks::AddSnapshotSection("units", [] { return DescribeUnits(); });
    engine::ScenarioHooks::AddPointName("dragon-slot", [](const std::string& arg) { return SlotPoint(true, arg); });
    engine::ScenarioHooks::AddPointName("archer-slot", [](const std::string& arg) { return SlotPoint(false, arg); });
}

}  // namespace game
