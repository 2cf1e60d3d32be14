/*
 * Gives each shape a fixed lowercase name; a value outside the enum leaves the switch and is named
 * "box".
 */
#include "game/units/Visual.h"

namespace game {

const char* VisualShapeName(VisualShape shape) {
    switch (shape) {
        case VisualShape::Box: return "box";
        case VisualShape::Sphere: return "sphere";
        case VisualShape::Capsule: return "capsule";
        case VisualShape::Cone: return "cone";
        case VisualShape::Plane: return "plane";
    }
    return "box";
}

}  // namespace game
