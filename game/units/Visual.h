#pragma once
// A procedural visual: what a renderer draws for this node (a primitive of a
// colour and size, in the node's local space). Headless runs keep it as data.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace game {

enum class VisualShape { Box, Sphere, Capsule, Cone, Plane };

class Visual : public engine::Component {
public:
    Visual() = default;
    Visual(VisualShape shape, engine::Color color, engine::Vector3 size) : shape(shape), color(color), size(size) {}

    VisualShape shape = VisualShape::Box;
    engine::Color color = engine::Color::White();
    engine::Vector3 size = engine::Vector3::One();

    const char* ClassName() const override { return "Visual"; }
};

const char* VisualShapeName(VisualShape shape);

}  // namespace game
