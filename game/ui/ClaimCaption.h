#pragma once
// The caption of a result panel's claim button: "CLAIM xN", N the multiplier
// the panel's dial points at now, so the button says what a tap would pay.
// It only reads the dial.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class ArrowMultiplier;

class ClaimCaption : public engine::Component {
public:
    engine::Ref<ArrowMultiplier> dial;
    engine::Ref<engine::Text> caption;

    // "CLAIM x" and the dial's multiplier; "CLAIM" without a dial.
    static std::string TextFor(const ArrowMultiplier* dial);
    void Refresh();

    const char* ClassName() const override { return "ClaimCaption"; }
    void Update() override { Refresh(); }
};

}  // namespace game
