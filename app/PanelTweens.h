#pragma once
// Panels open with a tween: a result, settings, rating, new-warrior or gems
// panel that has just become visible swells from 85 % to full size about its
// centre (overshooting a little) over 0.25 s of real time, over the whole
// window dimmed behind it. Only the drawing changes: the panel's nodes, rects
// and taps are the game's as they are.
//
// The collector is otherwise stateless; this keeps, in a fixed table, when
// each known panel was last seen opening (so it allocates nothing per frame).
#include <array>

#include "engine/core/Object.h"
#include "render/Affine2.h"

namespace engine {
class Node;
}

namespace app {

class PanelTweens {
public:
    static constexpr double kOpenSeconds = 0.25;

    // Called for each UI node as it is drawn; true when `node` is one of the
    // panels, with its scale now (1 when at rest) and how dark the dim behind it is.
    struct Look {
        float scale = 1.0f;
        float dim = 0.0f;
    };
    static bool IsPanel(const engine::Node& node);
    static Look Observe(const engine::Node& node, bool visible, double unscaledNow);

private:
    struct Seen {
        engine::Ref<engine::Node> node;
        double openedAt = -1.0;
        bool visible = false;
    };
    static std::array<Seen, 8>& Table();
};

}  // namespace app
