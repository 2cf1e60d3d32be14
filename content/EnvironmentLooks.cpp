/*
 * Builds the scenery sets as lists of coloured primitives. EnvironmentLooks calls Look once per
 * set; Look stores the colours and has Scenery walk the fixed spots, calling one prop maker at
 * each. The makers append their parts to a shared output list through Add, placed relative to the
 * spot. The finished list is built on the first call and returned by reference.
 */
#include "content/EnvironmentLooks.h"

#include <initializer_list>

namespace content {
namespace {
using engine::Color;
using engine::Vector3;
using game::VisualShape;

// The places props stand: down both sides of the field, from the board to
// behind the enemy.
constexpr Vector3 kSpots[] = {{-5.6f, 0.0f, -5.0f}, {5.8f, 0.0f, -3.5f}, {-6.2f, 0.0f, 0.5f},
                              {6.0f, 0.0f, 2.5f},   {-5.4f, 0.0f, 5.5f}, {5.5f, 0.0f, 7.0f},
                              {-3.5f, 0.0f, 11.0f}, {3.0f, 0.0f, 12.0f}};

void Add(std::vector<PropPart>& out, VisualShape shape, Color c, Vector3 size, Vector3 at, Vector3 euler = {}) {
    out.push_back({shape, c, size, at, euler});
}

// A prop drawn at spot `at`, `k` (0..) varying its size a little.
using PropMaker = void (*)(std::vector<PropPart>&, Vector3 at, float k, Color main);

void Tree(std::vector<PropPart>& out, Vector3 at, float k, Color main) {
    // The scale also drives the heights, so the trunk keeps its foot on the ground: at k = 2, s is
    // 1.3, the trunk 1.04 tall and its centre at 0.52.
    const float s = 1.0f + 0.15f * k;
    Add(out, VisualShape::Box, {0.45f, 0.3f, 0.16f, 1.0f}, {0.25f, 0.8f * s, 0.25f}, at + Vector3{0, 0.4f * s, 0});
    Add(out, VisualShape::Cone, main, {1.3f * s, 1.6f * s, 1.3f * s}, at + Vector3{0, 1.4f * s, 0});
    Add(out, VisualShape::Cone, main, {1.0f * s, 1.2f * s, 1.0f * s}, at + Vector3{0, 2.1f * s, 0});
}

void Bush(std::vector<PropPart>& out, Vector3 at, float k, Color main) {
    const float s = 0.8f + 0.1f * k;
    Add(out, VisualShape::Sphere, main, {1.0f * s, 0.7f * s, 1.0f * s}, at + Vector3{0, 0.3f * s, 0});
    Add(out, VisualShape::Sphere, {0.95f, 0.4f, 0.5f, 1.0f}, {0.18f, 0.18f, 0.18f}, at + Vector3{0.25f, 0.6f * s, 0.2f});
}

void Cactus(std::vector<PropPart>& out, Vector3 at, float k, Color main) {
    const float s = 1.0f + 0.12f * k;
    // The capsule's long side is z, so the 90 degree turn about x stands it upright.
    Add(out, VisualShape::Capsule, main, {0.4f, 0.4f, 1.8f * s}, at + Vector3{0, 0.9f * s, 0}, {90, 0, 0});
    Add(out, VisualShape::Capsule, main, {0.26f, 0.26f, 0.7f}, at + Vector3{0.35f, 1.1f * s, 0}, {90, 0, 0});
    Add(out, VisualShape::Box, main, {0.3f, 0.18f, 0.18f}, at + Vector3{0.2f, 0.8f * s, 0});
}

void Rock(std::vector<PropPart>& out, Vector3 at, float k, Color main) {
    const float s = 0.7f + 0.15f * k;
    // The turn grows with k, from 30 to 70 degrees, so repeated rocks don't all face the same way.
    Add(out, VisualShape::Box, main, {1.0f * s, 0.6f * s, 0.8f * s}, at + Vector3{0, 0.25f * s, 0}, {8, 30 + 20 * k, 6});
    Add(out, VisualShape::Box, main, {0.5f * s, 0.4f * s, 0.5f * s}, at + Vector3{0.5f * s, 0.15f * s, 0.3f}, {0, 15, 10});
}

void IceSpike(std::vector<PropPart>& out, Vector3 at, float k, Color main) {
    const float s = 1.0f + 0.2f * k;
    Add(out, VisualShape::Cone, main, {0.6f, 2.0f * s, 0.6f}, at + Vector3{0, 1.0f * s, 0}, {0, 0, 8});
    Add(out, VisualShape::Cone, {0.9f, 0.95f, 1.0f, 1.0f}, {0.4f, 1.2f * s, 0.4f}, at + Vector3{0.45f, 0.6f * s, 0.1f}, {0, 0, -12});
    Add(out, VisualShape::Sphere, {0.95f, 0.97f, 1.0f, 1.0f}, {1.2f, 0.35f, 1.0f}, at + Vector3{0, 0.05f, 0});
}

// The props colour is ignored, but the parameter must stay to match PropMaker. The glowing pool is
// 0.04 thick and centred at 0.01, so it shows 0.03 above the ground.
void LavaRock(std::vector<PropPart>& out, Vector3 at, float k, Color) {
    Rock(out, at, k, {0.2f, 0.16f, 0.15f, 1.0f});
    Add(out, VisualShape::Sphere, {1.0f, 0.45f, 0.1f, 1.0f}, {1.3f, 0.04f, 1.0f}, at + Vector3{-0.9f, 0.01f, -0.6f});
}

// Props at every spot, taking the makers in turn; the sky as a backdrop
// beyond the ground's far edge.
std::vector<PropPart> Scenery(std::initializer_list<PropMaker> makers, Color main, Color sky) {
    std::vector<PropPart> out;
    int i = 0;
    for (const Vector3& spot : kSpots) {
        // The list must not be empty, as its size is the divisor. With the meadow's four makers,
        // spots 0 to 7 get tree, bush, tree, rock, twice over.
        const PropMaker make = makers.begin()[static_cast<std::size_t>(i) % makers.size()];
        // Sizes repeat every three spots, out of step with lists of two or four makers: the
        // desert's cacti at spots 0, 2, 4 and 6 get k = 0, 2, 1 and 0.
        make(out, spot, static_cast<float>(i % 3), main);
        ++i;
    }
    // Turned upright, the plane's 30 units of depth become height, from y = -5 to 25. At z = 17.5
    // it stands behind the farthest prop, at z = 12.
    Add(out, VisualShape::Plane, sky, {80.0f, 0.0f, 30.0f}, {0.0f, 10.0f, 17.5f}, {90, 0, 0});
    return out;
}

EnvironmentLook Look(const char* name, Color ground, Color props, Color grid, Color sky,
                     std::initializer_list<PropMaker> makers) {
    return {name, ground, props, grid, sky, Scenery(makers, props, sky)};
}
}  // namespace

const std::vector<EnvironmentLook>& EnvironmentLooks() {
    static const std::vector<EnvironmentLook> looks = {
        Look("Meadow", {0.35f, 0.6f, 0.25f}, {0.2f, 0.45f, 0.15f}, {0.9f, 0.95f, 0.8f, 0.6f}, {0.55f, 0.78f, 0.95f, 1.0f},
             {Tree, Bush, Tree, Rock}),
        Look("Desert", {0.85f, 0.72f, 0.45f}, {0.6f, 0.45f, 0.25f}, {1.0f, 0.95f, 0.8f, 0.6f}, {0.8f, 0.85f, 0.9f, 1.0f},
             {Cactus, Rock}),
        Look("Glacier", {0.8f, 0.88f, 0.95f}, {0.55f, 0.7f, 0.85f}, {0.3f, 0.45f, 0.7f, 0.6f}, {0.7f, 0.82f, 0.95f, 1.0f},
             {IceSpike, Rock}),
        Look("Volcano", {0.3f, 0.2f, 0.18f}, {0.8f, 0.3f, 0.1f}, {1.0f, 0.6f, 0.3f, 0.6f}, {0.45f, 0.25f, 0.22f, 1.0f},
             {LavaRock, Rock}),
    };
    return looks;
}

}  // namespace content
