#include "content/ArrowTemplate.h"

#include <string>

#include "content/UnitVisuals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/units/ThrowableHandler.h"
#include "game/units/UnitTree.h"
#include "game/units/Visual.h"

namespace content {
namespace {
using game::Visual;
using game::VisualShape;

// Arrows fly low: the dragons' battle spheres sit on the ground (centre at
// y = 0), the archers' boxes reach from the ground to 1.
constexpr float kFlightHeight = 0.3f;

// A head at the front of a shaft of half-length `half` and two vanes at its back.
void Fletched(engine::Node& shaft, float half, engine::Color head, engine::Color vanes, float headSize) {
    engine::Engine& eng = engine::Engine::Current();
    engine::Node* tip = eng.CreateNode("Head", &shaft);
    tip->SetLocalPosition({0.0f, 0.0f, half + 0.5f * headSize});
    tip->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    tip->AddComponent<Visual>(VisualShape::Cone, head, engine::Vector3{headSize, headSize * 1.4f, headSize});
    for (int i = 0; i < 2; ++i) {
        engine::Node* vane = eng.CreateNode(i == 0 ? "VaneFlat" : "VaneUp", &shaft);
        vane->SetLocalPosition({0.0f, 0.0f, 0.1f - half});
        if (i == 1) vane->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        vane->AddComponent<Visual>(VisualShape::Plane, vanes, engine::Vector3{0.22f, 0.02f, 0.2f});
    }
}
}  // namespace

engine::Template Arrow() {
    return engine::Template("Arrow", [](engine::Node& root) {
        engine::Engine& eng = engine::Engine::Current();
        root.layer = game::kUnitPartLayer;
        auto* body = root.AddComponent<engine::RigidBody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* sphere = root.AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.2f;
        sphere->center = {0.0f, kFlightHeight, 0.0f};
        auto* arrow = root.AddComponent<game::ThrowableHandler>();
        arrow->rb = engine::Ref<engine::RigidBody>(body);

        engine::Node* visuals = eng.CreateNode("Visuals", &root);
        visuals->SetLocalPosition({0.0f, kFlightHeight, 0.0f});
        // Thick enough to follow in flight: a shaft, a head and fletching.
        engine::Node* standard = eng.CreateNode("Standard", visuals);
        standard->AddComponent<Visual>(VisualShape::Box, engine::Color{0.55f, 0.4f, 0.25f, 1.0f},
                                       engine::Vector3{0.08f, 0.08f, 0.7f});
        Fletched(*standard, 0.35f, {0.35f, 0.35f, 0.4f, 1.0f}, {0.95f, 0.95f, 0.9f, 1.0f}, 0.12f);
        engine::Node* upgraded = eng.CreateNode("Upgraded", visuals);
        upgraded->AddComponent<Visual>(VisualShape::Box, engine::Color{0.85f, 0.85f, 0.95f, 1.0f},
                                       engine::Vector3{0.1f, 0.1f, 0.85f});
        Fletched(*upgraded, 0.43f, {1.0f, 0.8f, 0.15f, 1.0f}, {1.0f, 0.9f, 0.5f, 1.0f}, 0.16f);
        upgraded->SetActive(false);
        engine::Node* effects = eng.CreateNode("Effects", visuals);
        for (int i = 0; i < kArrowEffectCount; ++i) {
            // Effect i belongs to level i + 2 and glows in that level's colour.
            engine::Node* effect = eng.CreateNode("Effect" + std::to_string(i), effects);
            const float size = 0.15f + 0.03f * static_cast<float>(i);
            effect->AddComponent<Visual>(VisualShape::Sphere, LevelColor(i + 2, i + 2 == 11),
                                         engine::Vector3{size, size, size});
            effect->SetActive(false);
        }
        // The trail: two fading streaks behind the shaft (after the effects,
        // so the arrow's own parts keep their places).
        engine::Node* trail = eng.CreateNode("Trail", visuals);
        trail->SetLocalPosition({0.0f, 0.0f, -0.85f});
        trail->AddComponent<Visual>(VisualShape::Box, engine::Color{1.0f, 1.0f, 0.9f, 0.45f},
                                    engine::Vector3{0.06f, 0.06f, 1.0f});
        engine::Node* haze = eng.CreateNode("TrailHaze", trail);
        haze->SetLocalPosition({0.0f, 0.0f, -0.3f});
        haze->AddComponent<Visual>(VisualShape::Box, engine::Color{1.0f, 1.0f, 1.0f, 0.2f},
                                   engine::Vector3{0.14f, 0.14f, 1.4f});
    });
}

}  // namespace content
