#pragma once
// Placement of a UI node inside its parent's rectangle, like a rect transform.
//
//   anchor rectangle = parent rect between anchorMin and anchorMax (0..1 each)
//   size             = anchor rectangle size + sizeDelta
//   pivot point      = anchor rectangle point at `pivot` + anchoredPosition
//   rect             = placed so that its own `pivot` sits on the pivot point
//
// All in the parent's units. The node's local scale scales the rect (and all
// its children) about the pivot; its local rotation is for the renderer only
// and does not affect layout or hit tests; its local position is not used.
// A UI node without a UiRect fills its parent's rectangle.
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

class UiRect : public Component {
public:
    const char* ClassName() const override { return "UiRect"; }
    // State as JSON for tools and renderers. Not a snapshot contribution: the
    // snapshot's objects are single instances, and elements are many.
    bool DescribeState(nlohmann::ordered_json& out) const;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    // Shorthand set-ups.
    void SetCentered(const Vector2& position, const Vector2& size);  // anchors and pivot at the centre
    void SetStretched();                                              // fills the parent rect
    // Centred on `position` measured from the parent's lower-left corner (a
    // full-screen parent's screen units).
    void SetFromCorner(const Vector2& position, const Vector2& size);
};

}  // namespace engine
