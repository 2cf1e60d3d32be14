/*
 * Builds the node trees of the two battle units and of a short particle effect. Each function
 * returns a template holding a builder lambda, and the nodes and components are made when that
 * lambda runs on a root node. Both unit builders put the physics components on the root, let a
 * shared helper add the child nodes, attach the health bar follower to the canvas, and add the
 * handler last, because its references point at what the earlier steps made.
 */
#include "content/UnitTemplates.h"

#include "content/Board.h"
#include "content/DragonAnimations.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/units/ArcherHandler.h"
#include "game/units/DragonHandler.h"
#include "game/units/HealthBarFollow.h"
#include "game/units/ParticleEffect.h"
#include "game/units/UnitTree.h"

namespace content {
namespace {

// Carries the child nodes from BuildUnitTree to the builder that wires them into a handler; plain
// pointers, used only while the unit is being built.
struct UnitParts {
    engine::Node* modelParent = nullptr;
    engine::Node* canvas = nullptr;
    engine::Node* cameraPoint = nullptr;
};

// Stretches over its parent, so bars made later overlay earlier ones at the same size. Raycasts
// are off so that a bar does not catch presses meant for what lies behind it.
engine::Node* Bar(engine::Node& bars, const char* name, engine::Color color, bool filled) {
    engine::Node* n = engine::Engine::Current().CreateNode(name, &bars);
    n->AddComponent<engine::UiRect>()->SetStretched();
    auto* image = n->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;
    if (filled) {
        image->type = engine::ImageType::Filled;
        image->fillMethod = engine::FillMethod::Horizontal;
        n->SetActive(false);
    }
    return n;
}

// The order of the CreateNode calls is the child order listed in the header, which other code
// relies on: modelParent 0, WorldCanvas 1, cameraPoint 2. Add new children after these.
UnitParts BuildUnitTree(engine::Node& root, float barHeight) {
    engine::Engine& eng = engine::Engine::Current();
    UnitParts parts;
    root.layer = game::kUnitLayer;
    parts.modelParent = eng.CreateNode("modelParent", &root);

    parts.canvas = eng.CreateNode("WorldCanvas", &root);
    parts.canvas->SetLocalPosition({0.0f, barHeight, 0.0f});
    // Turns canvas units into world units: the 100 x 14 rectangle below becomes 1.0 x 0.14 at a
    // root scale of 1.
    parts.canvas->SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* canvas = parts.canvas->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::CanvasRenderMode::WorldSpace;
    parts.canvas->AddComponent<engine::UiRect>()->SetCentered({0.0f, 0.0f}, {100.0f, 14.0f});
    engine::Node* bars = eng.CreateNode("Bars", parts.canvas);
    bars->AddComponent<engine::UiRect>()->SetStretched();
    Bar(*bars, "Background", {0.1f, 0.1f, 0.1f, 0.8f}, false);
    Bar(*bars, "PlayerFill", {0.2f, 0.85f, 0.3f, 1.0f}, true);
    Bar(*bars, "EnemyFill", {0.9f, 0.2f, 0.2f, 1.0f}, true);
    parts.canvas->SetActive(false);

    parts.cameraPoint = eng.CreateNode("cameraPoint", &root);
    // In front of the unit and above the ground, since the models face +z.
    parts.cameraPoint->SetLocalPosition({0.0f, 1.6f, 2.6f});
    return parts;
}

// The bar leaves the unit when the battle shows it and follows the unit's
// ground position at the canvas's own height.
void FollowUnit(const UnitParts& parts, engine::Node& root) {
    auto* follow = parts.canvas->AddComponent<game::HealthBarFollow>();
    follow->Parent = engine::Ref<engine::Node>(&root);
    follow->yPos = parts.canvas->LocalPosition().y;
}

}  // namespace

engine::Template DragonUnit() {
    return engine::Template("Dragon", [](engine::Node& root) {
        auto* body = root.AddComponent<engine::RigidBody>();
        body->useGravity = false;
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // With the centre at 0.4, the box spans heights 0 to 0.8, so it rests on the unit's ground
        // level.
        box->size = {0.8f, 0.8f, 0.8f};
        box->center = {0.0f, 0.4f, 0.0f};
        auto* sphere = root.AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->SetEnabled(false);
        const UnitParts parts = BuildUnitTree(root, 1.4f);
        // Must follow BuildUnitTree: it copies the canvas's local height, here 1.4, into the
        // follower.
        FollowUnit(parts, root);
        auto* d = root.AddComponent<game::DragonHandler>();
        d->leftDownClampedData = Board().leftDown;
        d->rightUpClampData = Board().rightUp;
        d->modelParent = engine::Ref<engine::Node>(parts.modelParent);
        d->worldCanvas = engine::Ref<engine::Node>(parts.canvas);
        d->cameraPoint = engine::Ref<engine::Node>(parts.cameraPoint);
        d->rb = engine::Ref<engine::RigidBody>(body);
        // One bite per loop of the attack clip; a pause at a teammate lasts at
        // most half a second; each frame a running dragon covers frame time x
        // lerpSpeed of the remaining way, so a charge across the field takes
        // one to two seconds and slows as it arrives.
        d->Timer = kDragonBiteSeconds;
        d->StopTimer = 0.5f;
        d->lerpSpeed = 1;
    });
}

// Differs from the dragon in having a kinematic body, which forces and contacts do not move, no
// sphere collider, and no body reference or timings set on the handler.
engine::Template ArcherUnit() {
    return engine::Template("Archer", [](engine::Node& root) {
        auto* body = root.AddComponent<engine::RigidBody>();
        body->useGravity = false;
        body->isKinematic = true;
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {0.7f, 1.0f, 0.7f};
        // Half of the height 1.0, so this box also starts at the ground.
        box->center = {0.0f, 0.5f, 0.0f};
        const UnitParts parts = BuildUnitTree(root, 1.5f);
        FollowUnit(parts, root);
        auto* a = root.AddComponent<game::ArcherHandler>();
        a->leftDownClampedData = Board().leftDown;
        a->rightUpClampData = Board().rightUp;
        a->modelParent = engine::Ref<engine::Node>(parts.modelParent);
        a->worldCanvas = engine::Ref<engine::Node>(parts.canvas);
        a->cameraPoint = engine::Ref<engine::Node>(parts.cameraPoint);
    });
}

engine::Template MergeParticles() {
    return engine::Template("MergeParticles", [](engine::Node& root) {
        auto* effect = root.AddComponent<game::ParticleEffect>();
        effect->color = {1.0f, 0.9f, 0.4f, 1.0f};
        effect->size = 1.5f;
        effect->duration = 1.2f;
    });
}

}  // namespace content
