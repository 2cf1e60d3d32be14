/*
 * Finds a graphic's canvas and writes the state that graphics share.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"

namespace engine {

Canvas* Graphic::OwnerCanvas() const { return GetNode().GetComponentInParent<Canvas>(); }

void Graphic::DescribeGraphic(nlohmann::ordered_json& out) const {
    // This colour includes the tint, so a Button's fade shows in it.
    const Color c = DisplayedColor();
    out["color"] = {c.r, c.g, c.b, c.a};
    out["raycastTarget"] = raycastTarget;
}

}  // namespace engine
