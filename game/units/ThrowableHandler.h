#pragma once
// One pooled arrow. SetThrowable launches it at a target node; each frame it
// closes the share clamp(t, 0, 1) of the remaining way to the target's
// current position (t grows by 0.4 per second, so the pull strengthens and
// the first frame does not move it), and at t >= 0.9 (2.25 s) it goes back
// to the pool unspent. A trigger contact with any living unit of the
// target's tag and kind takes the damage and recycles the arrow; dead units
// and other tags are flown through.
//
// Node tree: child 0 is the visual root, holding 0 the standard arrow, 1 the
// upgraded arrow (levels above 7), 2 the list of per-level effects (levels 3
// and up show effect level - 2, or the last one when the list is shorter).
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class RigidBody;
}

namespace game {

class ArcherHandler;
class DragonHandler;

class ThrowableHandler : public engine::Component {
public:
    static constexpr float kPullPerSecond = 0.4f;
    static constexpr float kRecycleAt = 0.9f;
    static constexpr std::int32_t kFirstEffectLevel = 3;
    static constexpr std::int32_t kFirstUpgradedLevel = 8;

    float moveForce = 0.0f;
    engine::Ref<DragonHandler> dragonHandler;
    engine::Ref<ArcherHandler> archerHandler;
    bool dragonCollision = false;
    bool archerCollision = false;
    bool launch = false;
    bool launchOnetime = false;
    engine::Ref<engine::Node> oppponent;
    std::int32_t attack = 0;
    std::int32_t level = 0;
    engine::Ref<engine::RigidBody> rb;
    float t = 0.0f;

    // `attackLevel` is the damage; `Level` the shooter's level (visuals, rewards).
    void SetThrowable(engine::Node* transform, std::int32_t Level, std::int32_t attackLevel, bool targetArcher,
                      bool targetDragon);
    // Resets the arrow and gives it back to the pool.
    void DestroyThrowable();

    // The visual parts of the node tree (nullptr where the tree lacks them).
    engine::Node* StandardArrow() const;
    engine::Node* UpgradedArrow() const;
    engine::Node* EffectList() const;
    // The effect child a level shows, or -1 for none.
    int EffectIndexFor(std::int32_t shooterLevel) const;

    const char* ClassName() const override { return "ThrowableHandler"; }
    void Update() override;
    void OnTriggerEnter(const engine::Contact& contact) override;

private:
    void ShowLevelVisuals();
    void HideLevelVisuals();
};

}  // namespace game
