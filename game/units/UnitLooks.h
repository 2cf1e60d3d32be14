#pragma once
// How a unit reads at a glance, shared by the window and the snapshot so
// that both say the same: its side (from its tag) and the side's colour, kept
// apart from the level colour of its body (yours blue, the enemy's red); the
// text of its level badge; where its centre lies on the device screen; and,
// while the player drags a unit, which of the squad it could merge with and
// which board slot lies under it.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace game {

class BattlePositionerHandler;

enum class Team { Player, Enemy };

// "TeamDragon" / "TeamArcher" are the player's, "AiDragon" / "AiArcher" the enemy's; any other tag has no side.
std::optional<Team> TeamOfTag(const std::string& tag);
const char* TeamName(Team team);  // "player" / "enemy"
engine::Color TeamColor(Team team);
// "#RRGGBB" of a colour (channels clamped to 0..1).
std::string HexColor(const engine::Color& color);
std::string LevelBadge(int level);

// The unit's centre: its base raised by half its model's height.
engine::Vector3 UnitCentre(const engine::Node& unit);
// A world point on the device screen, origin top-left, y down (as the
// snapshot's rectangles); nothing when it lies behind the camera.
std::optional<engine::Vector2> DeviceScreenPoint(const engine::Camera& camera, const engine::Vector3& world);

// The squad's drag state: the unit being dragged (nullptr when none), the
// units it could merge with (same kind and level, below the kind's merge
// cap), and the free or taken slot nearest under it (within a slot's reach).
struct DragLook {
    const engine::Node* dragged = nullptr;
    std::vector<const engine::Node*> partners;
    const BattlePositionerHandler* slotUnder = nullptr;
};
DragLook CurrentDragLook();

}  // namespace game
