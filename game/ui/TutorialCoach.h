#pragma once
// The first level's tutorial, spoken: one short line per step in the text
// `tutorialText`, and the drag hand (`tutorialHand`) moving from one of the
// two equal dragons to the other while the merge step shows.
//
// It only reads the menus' tutorial state (which hand the menus show, whether
// the first dragon was bought, the battle button) and never changes it, so
// the menus' rules stay theirs. The step is read each frame:
//   the dragon hand, no dragon bought yet   "Tap to buy a dragon"
//   the archer hand                         "Tap to buy an archer"
//   the dragon hand, a dragon bought        "Tap to buy one more dragon"
//   the drag hand                           "Drag a dragon onto an equal one"
//   none of them, the battle button shown   "Tap FIGHT"
// Outside the tutorial, and while the main menu is hidden, the text is hidden.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {
class Text;
}

namespace game {

class UiManager;

class TutorialCoach : public engine::Component {
public:
    // Seconds of one pass of the hand: a rest on the first dragon, the glide, a rest on the second.
    static constexpr float kRestSeconds = 0.3f;
    static constexpr float kGlideSeconds = 1.0f;

    engine::Ref<engine::Text> text;

    // The line for the menus' current state ("" when no step shows).
    static std::string StepLine(const UiManager& menus);
    // Where the hand is along a pass, 0 (first dragon) to 1 (second), at `seconds` into the loop.
    static float GlideShare(float seconds);

    const char* ClassName() const override { return "TutorialCoach"; }
    void Update() override;

private:
    void MoveHand(UiManager& menus);
    float clock = 0.0f;
};

}  // namespace game
