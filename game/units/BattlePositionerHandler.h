#pragma once
// One board slot. It records whether a unit holds it (`EnableBaseHighLighter`,
// the only state others consult), pulls a unit onto itself with a 0.2 s
// tween, and once per frame tests a ray up through itself: nothing above
// frees the slot; a settled unit above an occupied slot is re-linked to it.
// The ray never claims a free slot: only units and the squad set-up do.
// The slot keeps no reference to its unit; units name their slot.
//
// The ray is cast again only when the board can have changed (a collider
// added, removed, shown, hidden, moved or reshaped: the physics world's
// RaycastRevision) or the ray itself moved; otherwise the last hit is
// applied again, which gives the same result as casting it. Consecutive
// slots share one revision check per frame.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace game {

class ArcherHandler;
class DragonHandler;

class BattlePositionerHandler : public engine::Component {
public:
    engine::Vector3 pos;                  // world position, captured on creation
    int layerMask = -1;                   // layers the upward ray considers
    bool isActive = false;
    bool debug = false;
    engine::Ref<engine::Node> target;
    std::optional<engine::RaycastHit> hit;  // latest ray test
    engine::Vector3 offset{0.0f, -0.25f, 0.0f};
    float timerForChecking = 0.0f;

    static constexpr float kRayLength = 10.0f;
    static constexpr float kSettleSeconds = 0.2f;

    // Slides the unit's local position onto this slot; does not mark the slot.
    void SetObject(engine::Node* tarns);
    bool EnableBaseHighLighter() const { return occupied; }
    void SetEnableBaseHighLighter(bool value) { occupied = value; }

    // Out of line: Update's test of a slot at rest stays free of its registers.
    [[gnu::noinline]] void CheckPlayers();

    const char* ClassName() const override { return "BattlePositionerHandler"; }
    void Awake() override;
    void Update() override;

private:
    void Cast(const engine::Vector3& origin, const engine::Vector3& direction);
    void ApplyHit();

    bool occupied = false;
    // The node's up axis at world stamp `upStamp`.
    bool upKnown = false;
    std::uint64_t upStamp = 0;
    engine::Vector3 up;
    // The last cast: its inputs, the board's revision then, and the units it found.
    bool cast = false;
    std::uint64_t castRevision = 0;
    engine::Vector3 castOrigin;
    engine::Vector3 castDirection;
    int castMask = 0;
    engine::Ref<ArcherHandler> hitArcher;
    engine::Ref<DragonHandler> hitDragon;
};

}  // namespace game
