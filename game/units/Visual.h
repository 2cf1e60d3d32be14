#pragma once
// A procedural visual: what a renderer draws for this node (a primitive of a
// colour and size, in the node's local space). Headless runs keep it as data.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace game {

enum class VisualShape { Box, Sphere, Capsule, Cone, Plane };

// Which part of a model a visual is, for the renderer's motion: the pose of
// a moving part follows the animation state of the nearest animator at or
// above it. Static parts ride on their parent's pose.
enum class PartMotion : unsigned char {
    None,
    Body,       // the whole figure: bob, lean, jump, fall and fade
    Head,       // the dragon's bite lunges it; the archer's head nods
    Jaw,        // opens before the bite, snaps shut on it
    WingLeft,   // beats about the shoulder (z axis)
    WingRight,
    Tail,       // sways about y
    BowArm,     // the arm that holds the bow out in front
    DrawArm,    // the arm that pulls the string and lets go
    String,     // the bow string, drawn back with the draw arm
    Nocked,     // the arrow on the string: shown while drawing, gone on release
    Shadow,     // stays on the ground, shrinks while the figure is in the air
};

class Visual : public engine::Component {
public:
    Visual() = default;
    Visual(VisualShape shape, engine::Color color, engine::Vector3 size) : shape(shape), color(color), size(size) {}

    VisualShape shape = VisualShape::Box;
    engine::Color color = engine::Color::White();
    engine::Vector3 size = engine::Vector3::One();
    PartMotion motion = PartMotion::None;

    const char* ClassName() const override { return "Visual"; }
};

const char* VisualShapeName(VisualShape shape);

}  // namespace game
