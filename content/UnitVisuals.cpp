#include "content/UnitVisuals.h"

#include "content/DragonAnimations.h"
#include "engine/animation/Animator.h"

#include <algorithm>
#include <string>

#include "content/ArcherAnimations.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/units/ArcherModel.h"
#include "game/units/DragonBodyColliders.h"
#include "game/units/UnitTree.h"
#include "game/units/Visual.h"

namespace content {
namespace {
using game::Visual;
using game::VisualShape;

engine::Node* Part(engine::Node& parent, const std::string& name, VisualShape shape, engine::Color color,
                   engine::Vector3 size, engine::Vector3 at = {}) {
    engine::Node* n = engine::Engine::Current().CreateNode(name, &parent);
    n->SetLocalPosition(at);
    n->AddComponent<Visual>(shape, color, size);
    return n;
}

engine::Color Darker(engine::Color c) { return {c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, 1.0f}; }
}  // namespace

engine::Color LevelColor(std::int32_t level, bool rare) {
    if (rare) return {1.0f, 0.8f, 0.15f, 1.0f};
    // Green -> cyan -> blue -> purple -> red over levels 1..12.
    static const engine::Color ramp[] = {{0.35f, 0.8f, 0.3f},  {0.25f, 0.75f, 0.6f}, {0.2f, 0.65f, 0.85f},
                                         {0.25f, 0.45f, 0.9f}, {0.4f, 0.35f, 0.9f},  {0.55f, 0.3f, 0.85f},
                                         {0.7f, 0.25f, 0.8f},  {0.85f, 0.25f, 0.65f}, {0.9f, 0.3f, 0.45f},
                                         {0.95f, 0.35f, 0.3f}, {0.95f, 0.25f, 0.2f}, {0.85f, 0.1f, 0.1f}};
    const int i = std::clamp(level, 1, 12) - 1;
    return ramp[i];
}

engine::Template DragonModel(std::int32_t level, bool rare) {
    const engine::Color c = LevelColor(level, rare);
    return engine::Template("DragonModel" + std::to_string(level), [c](engine::Node& root) {
        root.layer = game::kUnitPartLayer;
        // The first child carries the animation controller.
        engine::Node* body = Part(root, "Body", VisualShape::Capsule, c, {0.6f, 0.5f, 1.0f}, {0.0f, 0.3f, 0.0f});
        body->AddComponent<engine::Animator>(DragonAnimations());
        Part(*body, "Head", VisualShape::Sphere, c, {0.35f, 0.35f, 0.35f}, {0.0f, 0.25f, 0.55f});
        Part(*body, "WingLeft", VisualShape::Plane, Darker(c), {0.7f, 0.02f, 0.4f}, {-0.5f, 0.2f, 0.0f});
        Part(*body, "WingRight", VisualShape::Plane, Darker(c), {0.7f, 0.02f, 0.4f}, {0.5f, 0.2f, 0.0f});
        // The model's colliders widen the press area of a big dragon. They sit
        // clear of the ground, so only the unit's own box meets the slots,
        // and stay shorter than the row spacing at the largest scale (1.75),
        // so a settled dragon never reaches into the next row's slot.
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {0.5f, 0.5f, 0.7f};
        box->center = {0.0f, 0.35f, 0.0f};
        auto* capsule = root.AddComponent<engine::CapsuleCollider>();
        capsule->isTrigger = true;
        capsule->radius = 0.25f;
        capsule->height = 0.7f;
        capsule->direction = 2;
        capsule->center = {0.0f, 0.35f, 0.0f};
        root.AddComponent<game::DragonBodyColliders>()->colliders = {engine::Ref<engine::Collider>(box),
                                                                     engine::Ref<engine::Collider>(capsule)};
    });
}

engine::Template DragonRagDoll(std::int32_t level, bool rare) {
    const engine::Color c = Darker(LevelColor(level, rare));
    return engine::Template("DragonRagDoll" + std::to_string(level), [c](engine::Node& root) {
        engine::Node* body = Part(root, "Body", VisualShape::Capsule, c, {0.6f, 0.5f, 1.0f}, {0.0f, 0.15f, 0.0f});
        body->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        body->AddComponent<engine::Animator>(DragonAnimations());
    });
}

engine::Template ArcherModel(std::int32_t level, bool rare) {
    const engine::Color c = LevelColor(level, rare);
    return engine::Template("ArcherModel" + std::to_string(level), [c](engine::Node& root) {
        root.layer = game::kUnitPartLayer;
        // The first child is the animated one: the controller and the launch-event receiver.
        engine::Node* body = Part(root, "Body", VisualShape::Cone, c, {0.45f, 0.9f, 0.45f}, {0.0f, 0.45f, 0.0f});
        body->AddComponent<engine::Animator>(ArcherAnimations());
        body->AddComponent<game::ArcherModel>();
        Part(*body, "Head", VisualShape::Sphere, c, {0.25f, 0.25f, 0.25f}, {0.0f, 0.55f, 0.0f});
        Part(*body, "Bow", VisualShape::Box, Darker(c), {0.05f, 0.6f, 0.1f}, {0.3f, 0.1f, 0.2f});
        // While the archer is carried its own box is off; this one (on the
        // unit's body, so its contacts reach the unit) still meets the slots
        // and the archer it is dropped on. Its node is untagged, so arrows,
        // dragons and other archers ignore it.
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {0.8f, 1.0f, 0.8f};
        box->center = {0.0f, 0.5f, 0.0f};
    });
}

engine::Template ArcherRagDoll(std::int32_t level, bool rare) {
    const engine::Color c = Darker(LevelColor(level, rare));
    return engine::Template("ArcherRagDoll" + std::to_string(level), [c](engine::Node& root) {
        engine::Node* body = Part(root, "Body", VisualShape::Cone, c, {0.45f, 0.9f, 0.45f}, {0.0f, 0.1f, 0.0f});
        body->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    });
}

}  // namespace content
