#pragma once
// Keeps a unit's health-bar canvas above the unit without its rotation.
// When enabled (the battle shows the canvas) the bar's node leaves its
// parent, keeping its world placement, and loses its y and z turn; each
// frame it then stands at (Parent's x, yPos, Parent's z) while the Parent's
// object is active, and stays where it was while that object is hidden.
#include "engine/core/Component.h"

namespace game {

class HealthBarFollow : public engine::Component {
public:
    engine::Ref<engine::Node> Parent;
    float yPos = 1.5f;

    const char* ClassName() const override { return "HealthBarFollow"; }
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
