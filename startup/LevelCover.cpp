/*
 * Keeps a scene covered until a predicate agrees or the wait runs out, then fades the cover and
 * deactivates its node. Start gathers the graphics of the whole subtree with their authored
 * colours. Update then waits, holds and fades, the sign of sinceReady telling waiting from the
 * later stages.
 */
#include "startup/LevelCover.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace startup {
namespace {
void Collect(engine::Node& node, std::vector<engine::Graphic*>& out) {
    for (engine::Graphic* g : node.GetComponents<engine::Graphic>()) out.push_back(g);
    for (const auto& child : node.Children()) Collect(*child, out);
}
}  // namespace

void LevelCover::Start() {
    std::vector<engine::Graphic*> graphics;
    Collect(GetNode(), graphics);
    for (engine::Graphic* g : graphics) {
        g->raycastTarget = false;
        parts.push_back({engine::Ref<engine::Graphic>(g), g->color});
    }
}

void LevelCover::Update() {
    if (sinceReady < 0.0f) {
        waited += engine::Time::UnscaledDeltaTime();
        if (ready && !ready() && waited < maxWaitSeconds) return;
        // The hold counts from the next frame, so the time of this one is not taken off it.
        sinceReady = 0.0f;
        return;
    }
    sinceReady += engine::Time::UnscaledDeltaTime();
    // With the defaults, 0.3 s after ready gives fading = 0.15 and an opacity of 0.5.
    const float fading = sinceReady - holdSeconds;
    if (fading <= 0.0f) return;
    SetOpacity(fadeSeconds > 0.0f ? 1.0f - fading / fadeSeconds : 0.0f);
    if (opacity <= 0.0f) GetNode().SetActive(false);
}

void LevelCover::SetOpacity(float value) {
    opacity = std::clamp(value, 0.0f, 1.0f);
    for (Part& p : parts) {
        if (!p.graphic) continue;
        // Scaling the authored alpha, not the current one, keeps repeated calls from compounding.
        engine::Color c = p.color;
        c.a *= opacity;
        p.graphic->color = c;
    }
}

bool LevelCover::Describe(nlohmann::ordered_json& out) const {
    out["opacity"] = opacity;
    out["ready"] = sinceReady >= 0.0f;
    out["covering"] = GetNode().ActiveInHierarchy();
    return true;
}

}  // namespace startup
