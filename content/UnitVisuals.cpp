#include "content/UnitVisuals.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "content/ArcherAnimations.h"
#include "content/DragonAnimations.h"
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
using engine::Color;
using engine::Vector3;
using game::PartMotion;
using game::Visual;
using game::VisualShape;

// What a part is painted with; the unit's palette turns it into a colour.
enum class Paint : unsigned char { Main, Dark, Belly, Horn, Eye, Skin, Wood, Cloth, String, Trim };

// One primitive of a model. Parts are listed parents first; `parent` is the
// index of the part it hangs from (-1: the model's root). A part whose
// `minLevel` is above the unit's level, or that is `rareOnly` on a common
// unit, is left out with everything under it.
struct PartSpec {
    const char* name;
    int parent;
    VisualShape shape;
    Paint paint;
    Vector3 size;
    Vector3 at;
    Vector3 euler;
    PartMotion motion = PartMotion::None;
    int minLevel = 1;
    bool rareOnly = false;
};

using VS = VisualShape;
using PM = PartMotion;

// Faces +z, stands on y = 0. The first entry is the body: it carries the animator.
constexpr PartSpec kDragonParts[] = {
    {"Body", -1, VS::Capsule, Paint::Main, {0.6f, 0.5f, 1.0f}, {0.0f, 0.38f, 0.0f}, {}, PM::Body},
    {"Belly", 0, VS::Capsule, Paint::Belly, {0.46f, 0.34f, 0.8f}, {0.0f, -0.1f, 0.03f}, {}},
    {"Neck", 0, VS::Capsule, Paint::Main, {0.24f, 0.24f, 0.46f}, {0.0f, 0.22f, 0.46f}, {-50.0f, 0.0f, 0.0f}},
    {"Head", 0, VS::Box, Paint::Main, {0.3f, 0.26f, 0.34f}, {0.0f, 0.46f, 0.66f}, {}, PM::Head},
    {"Snout", 3, VS::Box, Paint::Main, {0.22f, 0.15f, 0.24f}, {0.0f, -0.03f, 0.26f}, {}},
    {"EyeLeft", 3, VS::Sphere, Paint::Eye, {0.08f, 0.08f, 0.08f}, {-0.12f, 0.06f, 0.1f}, {}},
    {"EyeRight", 3, VS::Sphere, Paint::Eye, {0.08f, 0.08f, 0.08f}, {0.12f, 0.06f, 0.1f}, {}},
    {"JawHinge", 3, VS::Sphere, Paint::Dark, {0.1f, 0.1f, 0.1f}, {0.0f, -0.1f, 0.02f}, {}, PM::Jaw},
    {"Jaw", 7, VS::Box, Paint::Belly, {0.2f, 0.06f, 0.34f}, {0.0f, -0.03f, 0.2f}, {}},
    {"HornLeft", 3, VS::Cone, Paint::Horn, {0.07f, 0.24f, 0.07f}, {-0.09f, 0.16f, -0.08f}, {-35.0f, 0.0f, 15.0f}},
    {"HornRight", 3, VS::Cone, Paint::Horn, {0.07f, 0.24f, 0.07f}, {0.09f, 0.16f, -0.08f}, {-35.0f, 0.0f, -15.0f}},
    {"HornLeft2", 3, VS::Cone, Paint::Horn, {0.05f, 0.16f, 0.05f}, {-0.15f, 0.08f, -0.04f}, {-20.0f, 0.0f, 55.0f}, PM::None, 5},
    {"HornRight2", 3, VS::Cone, Paint::Horn, {0.05f, 0.16f, 0.05f}, {0.15f, 0.08f, -0.04f}, {-20.0f, 0.0f, -55.0f}, PM::None, 5},
    {"Frill", 3, VS::Plane, Paint::Dark, {0.34f, 0.02f, 0.16f}, {0.0f, 0.1f, -0.2f}, {-60.0f, 0.0f, 0.0f}, PM::None, 8},
    {"Crown", 3, VS::Cone, Paint::Trim, {0.07f, 0.16f, 0.07f}, {0.0f, 0.18f, 0.02f}, {}, PM::None, 1, true},
    {"Collar", 0, VS::Capsule, Paint::Trim, {0.32f, 0.32f, 0.12f}, {0.0f, 0.14f, 0.36f}, {-50.0f, 0.0f, 0.0f}, PM::None, 1, true},
    {"WingLeft", 0, VS::Sphere, Paint::Main, {0.14f, 0.14f, 0.14f}, {-0.24f, 0.18f, 0.02f}, {}, PM::WingLeft},
    {"WingBoneLeft", 16, VS::Box, Paint::Dark, {0.62f, 0.05f, 0.05f}, {-0.31f, 0.02f, 0.1f}, {}},
    {"WingSkinLeft", 16, VS::Plane, Paint::Dark, {0.62f, 0.02f, 0.5f}, {-0.32f, 0.0f, -0.14f}, {}},
    {"WingClawLeft", 16, VS::Cone, Paint::Horn, {0.05f, 0.14f, 0.05f}, {-0.64f, 0.05f, 0.1f}, {}, PM::None, 3},
    {"WingTrimLeft", 16, VS::Box, Paint::Trim, {0.62f, 0.03f, 0.03f}, {-0.32f, 0.01f, -0.39f}, {}, PM::None, 1, true},
    {"WingRight", 0, VS::Sphere, Paint::Main, {0.14f, 0.14f, 0.14f}, {0.24f, 0.18f, 0.02f}, {}, PM::WingRight},
    {"WingBoneRight", 21, VS::Box, Paint::Dark, {0.62f, 0.05f, 0.05f}, {0.31f, 0.02f, 0.1f}, {}},
    {"WingSkinRight", 21, VS::Plane, Paint::Dark, {0.62f, 0.02f, 0.5f}, {0.32f, 0.0f, -0.14f}, {}},
    {"WingClawRight", 21, VS::Cone, Paint::Horn, {0.05f, 0.14f, 0.05f}, {0.64f, 0.05f, 0.1f}, {}, PM::None, 3},
    {"WingTrimRight", 21, VS::Box, Paint::Trim, {0.62f, 0.03f, 0.03f}, {0.32f, 0.01f, -0.39f}, {}, PM::None, 1, true},
    {"Tail", 0, VS::Sphere, Paint::Main, {0.22f, 0.22f, 0.22f}, {0.0f, -0.02f, -0.46f}, {}, PM::Tail},
    {"TailMid", 26, VS::Capsule, Paint::Main, {0.18f, 0.18f, 0.5f}, {0.0f, -0.04f, -0.25f}, {}},
    {"TailTip", 26, VS::Cone, Paint::Dark, {0.13f, 0.3f, 0.13f}, {0.0f, -0.07f, -0.6f}, {-90.0f, 0.0f, 0.0f}},
    {"TailSpade", 26, VS::Box, Paint::Dark, {0.24f, 0.03f, 0.16f}, {0.0f, -0.07f, -0.74f}, {0.0f, 45.0f, 0.0f}, PM::None, 3},
    {"TailRing", 26, VS::Capsule, Paint::Trim, {0.16f, 0.16f, 0.06f}, {0.0f, -0.06f, -0.46f}, {}, PM::None, 1, true},
    {"LegFrontLeft", 0, VS::Box, Paint::Dark, {0.14f, 0.26f, 0.16f}, {-0.2f, -0.25f, 0.25f}, {}},
    {"LegFrontRight", 0, VS::Box, Paint::Dark, {0.14f, 0.26f, 0.16f}, {0.2f, -0.25f, 0.25f}, {}},
    {"LegBackLeft", 0, VS::Box, Paint::Dark, {0.16f, 0.26f, 0.18f}, {-0.21f, -0.25f, -0.22f}, {}},
    {"LegBackRight", 0, VS::Box, Paint::Dark, {0.16f, 0.26f, 0.18f}, {0.21f, -0.25f, -0.22f}, {}},
    {"Spike1", 0, VS::Cone, Paint::Horn, {0.09f, 0.16f, 0.09f}, {0.0f, 0.25f, 0.22f}, {}, PM::None, 2},
    {"Spike2", 0, VS::Cone, Paint::Horn, {0.09f, 0.17f, 0.09f}, {0.0f, 0.26f, 0.02f}, {}, PM::None, 4},
    {"Spike3", 0, VS::Cone, Paint::Horn, {0.09f, 0.16f, 0.09f}, {0.0f, 0.25f, -0.18f}, {}, PM::None, 6},
    {"Spike4", 0, VS::Cone, Paint::Horn, {0.08f, 0.14f, 0.08f}, {0.0f, 0.22f, -0.36f}, {}, PM::None, 9},
};

// Faces +z, stands on y = 0. The first entry is the body: the animator and the
// arrow-launch receiver sit on it. The bow is held in the left hand.
constexpr PartSpec kArcherParts[] = {
    {"Body", -1, VS::Box, Paint::Main, {0.36f, 0.4f, 0.26f}, {0.0f, 0.6f, 0.0f}, {}, PM::Body},
    {"Robe", 0, VS::Cone, Paint::Cloth, {0.5f, 0.56f, 0.42f}, {0.0f, -0.34f, 0.0f}, {}},
    {"Belt", 0, VS::Box, Paint::Wood, {0.38f, 0.06f, 0.28f}, {0.0f, -0.17f, 0.0f}, {}, PM::None, 2},
    {"Head", 0, VS::Sphere, Paint::Skin, {0.24f, 0.24f, 0.24f}, {0.0f, 0.34f, 0.01f}, {}, PM::Head},
    {"Hood", 3, VS::Sphere, Paint::Cloth, {0.3f, 0.3f, 0.3f}, {0.0f, 0.04f, -0.06f}, {}},
    {"HoodTip", 3, VS::Cone, Paint::Cloth, {0.18f, 0.22f, 0.18f}, {0.0f, 0.15f, -0.12f}, {-35.0f, 0.0f, 0.0f}},
    {"EyeLeft", 3, VS::Sphere, Paint::Eye, {0.04f, 0.04f, 0.04f}, {-0.05f, 0.02f, 0.11f}, {}},
    {"EyeRight", 3, VS::Sphere, Paint::Eye, {0.04f, 0.04f, 0.04f}, {0.05f, 0.02f, 0.11f}, {}},
    {"HoodTrim", 3, VS::Box, Paint::Trim, {0.28f, 0.04f, 0.04f}, {0.0f, 0.1f, 0.07f}, {}, PM::None, 1, true},
    {"Plume", 3, VS::Cone, Paint::String, {0.05f, 0.28f, 0.05f}, {0.08f, 0.24f, -0.12f}, {-40.0f, 0.0f, -10.0f}, PM::None, 7},
    {"PadLeft", 0, VS::Sphere, Paint::Cloth, {0.17f, 0.1f, 0.17f}, {-0.2f, 0.19f, 0.0f}, {}, PM::None, 3},
    {"PadRight", 0, VS::Sphere, Paint::Cloth, {0.17f, 0.1f, 0.17f}, {0.2f, 0.19f, 0.0f}, {}, PM::None, 3},
    {"BowArm", 0, VS::Sphere, Paint::Main, {0.11f, 0.11f, 0.11f}, {-0.2f, 0.14f, 0.02f}, {}, PM::BowArm},
    {"BowForearm", 12, VS::Box, Paint::Skin, {0.08f, 0.08f, 0.36f}, {0.0f, 0.0f, 0.18f}, {}},
    {"BowGrip", 12, VS::Box, Paint::Wood, {0.05f, 0.14f, 0.05f}, {0.0f, 0.0f, 0.38f}, {}},
    {"BowUpper", 12, VS::Box, Paint::Wood, {0.04f, 0.34f, 0.04f}, {0.0f, 0.18f, 0.34f}, {-22.0f, 0.0f, 0.0f}},
    {"BowLower", 12, VS::Box, Paint::Wood, {0.04f, 0.34f, 0.04f}, {0.0f, -0.18f, 0.34f}, {22.0f, 0.0f, 0.0f}},
    {"BowTrim", 12, VS::Box, Paint::Trim, {0.065f, 0.09f, 0.065f}, {0.0f, 0.0f, 0.38f}, {}, PM::None, 1, true},
    {"String", 12, VS::Box, Paint::String, {0.012f, 0.66f, 0.012f}, {0.0f, 0.0f, 0.28f}, {}, PM::String},
    {"Nocked", 12, VS::Box, Paint::Wood, {0.025f, 0.025f, 0.5f}, {0.0f, 0.0f, 0.5f}, {}, PM::Nocked},
    {"NockedHead", 19, VS::Cone, Paint::Dark, {0.06f, 0.1f, 0.06f}, {0.0f, 0.0f, 0.27f}, {90.0f, 0.0f, 0.0f}},
    {"DrawArm", 0, VS::Sphere, Paint::Main, {0.11f, 0.11f, 0.11f}, {0.2f, 0.14f, 0.02f}, {0.0f, -20.0f, 0.0f}, PM::DrawArm},
    {"DrawForearm", 21, VS::Box, Paint::Skin, {0.08f, 0.08f, 0.32f}, {0.0f, 0.0f, 0.16f}, {}},
    {"Quiver", 0, VS::Box, Paint::Wood, {0.14f, 0.42f, 0.14f}, {0.1f, 0.05f, -0.2f}, {0.0f, 0.0f, -20.0f}},
    {"Fletch1", 23, VS::Cone, Paint::String, {0.05f, 0.1f, 0.05f}, {-0.03f, 0.25f, 0.0f}, {}},
    {"Fletch2", 23, VS::Cone, Paint::String, {0.05f, 0.1f, 0.05f}, {0.03f, 0.25f, 0.02f}, {}},
    {"QuiverTrim", 23, VS::Box, Paint::Trim, {0.16f, 0.04f, 0.16f}, {0.0f, 0.17f, 0.0f}, {}, PM::None, 1, true},
    {"Cape", 0, VS::Plane, Paint::Cloth, {0.4f, 0.02f, 0.62f}, {0.0f, -0.12f, -0.16f}, {95.0f, 0.0f, 0.0f}, PM::None, 5},
    {"FootLeft", 0, VS::Box, Paint::Dark, {0.12f, 0.08f, 0.18f}, {-0.1f, -0.56f, 0.04f}, {}},
    {"FootRight", 0, VS::Box, Paint::Dark, {0.12f, 0.08f, 0.18f}, {0.1f, -0.56f, 0.04f}, {}},
};

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

constexpr Color kGold{1.0f, 0.8f, 0.15f, 1.0f};
constexpr Color kRoyal{0.32f, 0.14f, 0.5f, 1.0f};

// The colours of one unit. A rag-doll is the same figure, dimmed.
struct Palette {
    Color main;
    bool rare;
    float dim = 1.0f;

    Color Of(Paint p) const {
        Color c;
        switch (p) {
            case Paint::Main: c = main; break;
            case Paint::Dark: c = Scaled(main, 0.5f); break;
            case Paint::Belly: c = Mix(main, {1.0f, 0.92f, 0.7f, 1.0f}, 0.55f); break;
            case Paint::Horn: c = rare ? kGold : Color{0.95f, 0.9f, 0.78f, 1.0f}; break;
            case Paint::Eye: c = rare ? Color{1.0f, 0.3f, 0.2f, 1.0f} : Color{0.1f, 0.08f, 0.06f, 1.0f}; break;
            case Paint::Skin: c = {0.96f, 0.78f, 0.62f, 1.0f}; break;
            case Paint::Wood: c = {0.5f, 0.32f, 0.16f, 1.0f}; break;
            case Paint::Cloth: c = Scaled(main, 0.7f); break;
            case Paint::String: c = {0.95f, 0.95f, 0.92f, 1.0f}; break;
            case Paint::Trim: c = kGold; break;
        }
        return Scaled(c, dim);
    }
};

Palette PaletteOf(std::int32_t level, bool rare, bool ragDoll) {
    return {rare ? kRoyal : LevelColor(level, false), rare, ragDoll ? 0.7f : 1.0f};
}

// Builds the parts that show at this level under `root`; returns the body (the first entry).
engine::Node* BuildParts(engine::Node& root, std::span<const PartSpec> parts, std::int32_t level, const Palette& palette) {
    engine::Engine& eng = engine::Engine::Current();
    std::vector<engine::Node*> built(parts.size(), nullptr);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const PartSpec& p = parts[i];
        if (level < p.minLevel || (p.rareOnly && !palette.rare)) continue;
        engine::Node* parent = p.parent < 0 ? &root : built[static_cast<std::size_t>(p.parent)];
        if (!parent) continue;
        engine::Node* n = eng.CreateNode(p.name, parent);
        n->SetLocalPosition(p.at);
        if (p.euler.x != 0.0f || p.euler.y != 0.0f || p.euler.z != 0.0f) n->SetLocalEulerAngles(p.euler);
        n->AddComponent<Visual>(p.shape, palette.Of(p.paint), p.size)->motion = p.motion;
        built[i] = n;
    }
    return built.front();
}
}  // namespace

engine::Color LevelColor(std::int32_t level, bool rare) {
    if (rare) return kGold;
    // Green -> cyan -> blue -> purple -> red over levels 1..12.
    static const engine::Color ramp[] = {{0.35f, 0.8f, 0.3f},  {0.25f, 0.75f, 0.6f}, {0.2f, 0.65f, 0.85f},
                                         {0.25f, 0.45f, 0.9f}, {0.4f, 0.35f, 0.9f},  {0.55f, 0.3f, 0.85f},
                                         {0.7f, 0.25f, 0.8f},  {0.85f, 0.25f, 0.65f}, {0.9f, 0.3f, 0.45f},
                                         {0.95f, 0.35f, 0.3f}, {0.95f, 0.25f, 0.2f}, {0.85f, 0.1f, 0.1f}};
    const int i = std::clamp(level, 1, 12) - 1;
    return ramp[i];
}

std::string DragonModelName(std::int32_t level) { return "DragonModel" + std::to_string(level); }
std::string ArcherModelName(std::int32_t level) { return "ArcherModel" + std::to_string(level); }

engine::Template DragonModel(std::int32_t level, bool rare) {
    const Palette palette = PaletteOf(level, rare, false);
    return engine::Template(DragonModelName(level), [palette, level](engine::Node& root) {
        root.layer = game::kUnitPartLayer;
        // The first child carries the animation controller.
        engine::Node* body = BuildParts(root, kDragonParts, level, palette);
        body->AddComponent<engine::Animator>(DragonAnimations());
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
    const Palette palette = PaletteOf(level, rare, true);
    return engine::Template("DragonRagDoll" + std::to_string(level), [palette, level](engine::Node& root) {
        // The dying dragon gets the "Die" trigger on this body's animator.
        engine::Node* body = BuildParts(root, kDragonParts, level, palette);
        body->AddComponent<engine::Animator>(DragonAnimations());
    });
}

engine::Template ArcherModel(std::int32_t level, bool rare) {
    const Palette palette = PaletteOf(level, rare, false);
    return engine::Template(ArcherModelName(level), [palette, level](engine::Node& root) {
        root.layer = game::kUnitPartLayer;
        // The first child is the animated one: the controller and the launch-event receiver.
        engine::Node* body = BuildParts(root, kArcherParts, level, palette);
        body->AddComponent<engine::Animator>(ArcherAnimations());
        body->AddComponent<game::ArcherModel>();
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
    const Palette palette = PaletteOf(level, rare, true);
    return engine::Template("ArcherRagDoll" + std::to_string(level), [palette, level](engine::Node& root) {
        // Falls and fades on its own: its controller starts in "Die".
        engine::Node* body = BuildParts(root, kArcherParts, level, palette);
        body->AddComponent<engine::Animator>(ArcherFallAnimations());
    });
}

}  // namespace content
