#pragma once
// Panels open and close with a tween. A result, settings, rating,
// new-warrior, gems or rare-unit panel (game::PanelCue) that has just become
// visible swells from 85 % to full size about its centre (overshooting a
// little) over 0.25 s of real time; one the game has just hidden shrinks
// back to 85 % and fades out over 0.2 s. While either plays, and while the
// panel stands open, the whole window behind it is dimmed.
//
// Only the drawing changes: the game hides a panel at once, so its nodes,
// rects, the snapshot's `ui` and the taps are the game's as they are; a
// closing panel is drawn from its hidden nodes (each as it would show were
// the panel active) and takes no taps.
//
// The moments come from the panels' own cues, so the pass keeps no table
// and does nothing for nodes that are not panels.
#include <array>

#include "render/Affine2.h"

namespace engine {
struct UiNodeView;
}
namespace game {
class PanelCue;
}

namespace app {

class PanelTweens {
public:
    // A panel's look now: its scale about its centre, the darkness of the
    // dim behind it, its alpha, and whether it is drawn at all.
    struct Look {
        float scale = 1.0f;
        float dim = 0.0f;
        float alpha = 1.0f;
        bool drawn = false;
        bool closing = false;
    };
    static Look Of(const game::PanelCue& cue, bool visible, double unscaledNow);

    // One frame's walk over the UI nodes, in ForEachUiNode's order.
    explicit PanelTweens(double unscaledNow) : now(unscaledNow) {}
    struct NodeLook {
        render::Affine2 transform;  // for the node and, through the caller's stack, its subtree
        float alpha = 1.0f;         // times the node's colours
        float dim = 0.0f;           // a dim over the whole window, drawn before the node
        bool drawn = false;         // the node shows this frame
    };
    NodeLook Visit(const engine::UiNodeView& view);

private:
    static constexpr int kDeepest = 32;
    double now;
    int closingDepth = -1;  // the closing panel whose subtree is being walked
    float closingAlpha = 1.0f;
    // Under the closing panel: whether every node from the panel down to this depth is active itself.
    std::array<bool, kDeepest> shown{};
};

}  // namespace app
