/*
 * Turns the menus' tutorial state into one line of text and a moving hand, once a frame. Update
 * asks StepLine for the line, hides the text node when it is empty, and runs a clock while the
 * drag hand shows. MoveHand feeds that clock to GlideShare and places the hand between two dragons
 * it looks up afresh. The clock is the only state kept between frames.
 */
#include "game/ui/TutorialCoach.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/level/LevelManager.h"
#include "game/ui/UiManager.h"
#include "game/units/DragonHandler.h"

namespace game {
namespace {
bool Shown(const engine::Ref<engine::Node>& node) { return node && node->ActiveInHierarchy(); }
}  // namespace

std::string TutorialCoach::StepLine(const UiManager& m) {
    if (!m.tutorial || !Shown(m.mainMenu)) return "";
    // The hands are tested before the fight button, so a visible hand decides the line even when
    // the button shows as well.
    if (Shown(m.DragonHand)) return m.dragonAdded ? "Tap to buy one more dragon" : "Tap to buy a dragon";
    if (Shown(m.ArcherHand)) return "Tap to buy an archer";
    if (Shown(m.tutorialHand)) return "Drag a dragon onto an equal one";
    if (Shown(m.fightBtn)) return "Tap FIGHT";
    return "";
}

float TutorialCoach::GlideShare(float seconds) {
    // One pass is 0.3 + 1.0 + 0.3 = 1.6 s. At 2.4 s the remainder is 0.8, less the first rest 0.5,
    // so the share is 0.25 * 2 = 0.5. During the rests the clamp gives 0 or 1.
    const float pass = 2.0f * kRestSeconds + kGlideSeconds;
    const float t = std::fmod(std::max(seconds, 0.0f), pass) - kRestSeconds;
    const float s = std::clamp(t / kGlideSeconds, 0.0f, 1.0f);
    return s * s * (3.0f - 2.0f * s);  // eases in and out
}

void TutorialCoach::Update() {
    UiManager* menus = UiManager::instance.Get();
    if (!menus || !text) return;
    // Every level but the first has no tutorial: keep its frames to one test.
    if (!menus->tutorial && !text->GetNode().ActiveSelf()) return;
    const std::string line = StepLine(*menus);
    if (text->text != line) text->text = line;
    if (text->GetNode().ActiveSelf() != !line.empty()) text->GetNode().SetActive(!line.empty());
    if (Shown(menus->tutorialHand)) {
        clock += engine::Engine::Current().TimeNow().deltaTime;
        MoveHand(*menus);
    } else {
        // Starting again from zero makes the next showing begin with the rest on the first dragon.
        clock = 0.0f;
    }
}

// The hand's fingertip travels between the screen points of the first two
// equal dragons of the squad, in its canvas's units.
void TutorialCoach::MoveHand(UiManager& menus) {
    LevelManager* level = LevelManager::instance.Get();
    engine::Camera* camera = engine::Camera::Main();
    engine::Node* hand = menus.tutorialHand.Get();
    auto* rect = hand->GetComponent<engine::UiRect>();
    if (!level || !level->player || !camera || !rect || !hand->Parent()) return;
    const DragonHandler* first = nullptr;
    const DragonHandler* second = nullptr;
    for (int i = 0; i < level->player->ChildCount() && !second; ++i) {
        const engine::Node* child = level->player->GetChild(i);
        const auto* d = child ? child->GetComponent<DragonHandler>() : nullptr;
        if (!d) continue;
        if (!first) {
            first = d;
        } else if (d->level == first->level) {
            second = d;
        }
    }
    if (!first || !second) return;
    const engine::UiLayout frame = engine::Engine::Current().Ui().Layout(*hand->Parent());
    // The lambda below divides by both scales, so a zero scale must leave the hand where it is.
    if (!frame.valid || frame.unitsToPixels.x <= 0.0f || frame.unitsToPixels.y <= 0.0f) return;
    // With the frame at x = 100 and 2 pixels per unit, a screen x of 500 becomes (500 - 100) / 2 =
    // 200 units.
    auto toCanvas = [&](const engine::Vector3& world) {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return engine::Vector2{(p.x - frame.rect.x) / frame.unitsToPixels.x, (p.y - frame.rect.y) / frame.unitsToPixels.y};
    };
    const engine::Vector2 a = toCanvas(first->GetNode().Position());
    const engine::Vector2 b = toCanvas(second->GetNode().Position());
    const float s = GlideShare(clock);
    // The hand points down: its centre sits half its height above the fingertip.
    rect->anchoredPosition = {a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s + 0.5f * rect->sizeDelta.y};
}

}  // namespace game
