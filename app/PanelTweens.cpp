/*
 * Works out how a panel looks at a given moment from the times its cue recorded, then applies that
 * while the UI tree is walked. Visit must see each parent before its children: a closing panel
 * starts a subtree state that its descendants read and the first node outside it ends.
 */
#include "app/PanelTweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/UiSystem.h"
#include "game/effects/PanelCue.h"

namespace app {
namespace {
constexpr float kDim = 0.45f;
constexpr float kSmallest = 0.85f;

// Runs from 0 at t = 0 to 1 at t = 1, peaking near 1.1 at about t = 0.58, so an opening panel
// reaches roughly 0.85 + 0.15 * 1.1 = 1.015 of its size before settling.
float EaseOutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

// The translation c * (1 - s) keeps the centre fixed: with s = 0.85 and c.x = 100, x = 100 maps to
// 85 + 15 = 100.
render::Affine2 ScaleAbout(float s, engine::Vector2 c) { return {s, 0, 0, s, c.x * (1.0f - s), c.y * (1.0f - s)}; }
}  // namespace

PanelTweens::Look PanelTweens::Of(const game::PanelCue& cue, bool visible, double now) {
    Look look;
    if (visible) {
        const double opened = cue.OpenedAt();
        // A negative opening time counts as a finished opening, so such a panel stands at full
        // size with no tween.
        const double age = opened < 0.0 ? game::PanelCue::kOpenSeconds : now - opened;
        const float t = static_cast<float>(std::clamp(age / game::PanelCue::kOpenSeconds, 0.0, 1.0));
        look.scale = kSmallest + (1.0f - kSmallest) * EaseOutBack(t);
        // The dim is complete at 60 % of the opening; at t = 0.3 it is half of kDim, 0.225.
        look.dim = kDim * std::min(1.0f, t / 0.6f);
        look.drawn = true;
        return look;
    }
    const double age = cue.ClosingAge(now);
    if (age < 0.0) return look;
    const float t = static_cast<float>(age / game::PanelCue::kCloseSeconds);
    // Smoothstep: halfway through, eased is 0.5, giving scale 0.925, alpha 0.5 and dim 0.225.
    const float eased = t * t * (3.0f - 2.0f * t);
    look.scale = 1.0f - (1.0f - kSmallest) * eased;
    look.alpha = 1.0f - eased;
    look.dim = kDim * (1.0f - eased);
    look.drawn = true;
    look.closing = true;
    return look;
}

PanelTweens::NodeLook PanelTweens::Visit(const engine::UiNodeView& v) {
    NodeLook out;
    out.drawn = v.visible;
    if (closingDepth >= 0 && v.depth <= closingDepth) closingDepth = -1;  // past its subtree
    if (closingDepth >= 0) {
        const int below = v.depth - closingDepth;
        if (below >= kDeepest || !v.node) {
            out.drawn = false;
            return out;
        }
        // The closing panel is already inactive, so a hierarchy-wide test would hide everything
        // below it. Each node's own flag is combined with its parent's entry instead, which the
        // walk has just written one level up.
        shown[static_cast<std::size_t>(below)] = shown[static_cast<std::size_t>(below - 1)] && v.node->ActiveSelf();
        out.drawn = shown[static_cast<std::size_t>(below)];
        out.alpha = closingAlpha;
        return out;
    }
    const game::PanelCue* cue = v.node ? v.node->GetComponent<game::PanelCue>() : nullptr;
    if (!cue || !v.layout.valid) return out;
    // A panel is hidden with its screen (a scene left, a canvas switched off): nothing lingers.
    const engine::Node* parent = v.node->Parent();
    const Look look = Of(*cue, v.visible, now);
    if (!look.drawn || (look.closing && (!parent || !parent->ActiveInHierarchy()))) return out;
    out.transform = look.scale == 1.0f ? render::Affine2{} : ScaleAbout(look.scale, v.layout.rect.Center());
    out.dim = look.dim;
    out.alpha = look.alpha;
    out.drawn = true;
    if (look.closing) {
        // Descendants get the alpha from here, since only the transform reaches them through the
        // caller's stack.
        closingDepth = v.depth;
        closingAlpha = look.alpha;
        shown[0] = true;
    }
    return out;
}

}  // namespace app
