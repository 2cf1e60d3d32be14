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
        engine::Node* standard = eng.CreateNode("Standard", visuals);
        standard->AddComponent<Visual>(VisualShape::Box, engine::Color{0.55f, 0.4f, 0.25f, 1.0f},
                                       engine::Vector3{0.04f, 0.04f, 0.6f});
        engine::Node* upgraded = eng.CreateNode("Upgraded", visuals);
        upgraded->AddComponent<Visual>(VisualShape::Box, engine::Color{0.85f, 0.85f, 0.95f, 1.0f},
                                       engine::Vector3{0.07f, 0.07f, 0.8f});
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
    });
}

}  // namespace content
