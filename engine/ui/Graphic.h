#pragma once
// Base of the drawable UI elements (Image, Text): a colour, a tint that a
// Button drives, and whether the element takes pointer hits. A graphic draws
// and is hit only while it is enabled, its node is active in the hierarchy
// and it lies under an enabled canvas.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Canvas;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // Colour as drawn: the authored colour times the current tint.
    Color DisplayedColor() const { return color * tint; }
    Color Tint() const { return tint; }
    // Set by the Button that uses this graphic as its target.
    void SetTint(const Color& value) { tint = value; }

    // The canvas this graphic draws in (the nearest one above it), or nullptr.
    Canvas* OwnerCanvas() const;

protected:
    void DescribeGraphic(nlohmann::ordered_json& out) const;

private:
    Color tint = Color::White();
};

}  // namespace engine
