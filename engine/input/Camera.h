#pragma once
// Skeleton: the input/camera helper fills this in.
#include "engine/core/Component.h"

namespace engine {

class Camera : public Component {
public:
    const char* ClassName() const override { return "Camera"; }
};

}  // namespace engine
