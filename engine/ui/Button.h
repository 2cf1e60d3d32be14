#pragma once
// A tappable UI element. A tap is a press and a release both over this
// button (its own graphics or its children's), while it is interactable and
// active; then its click listeners run, in the order they were added.
//
// Its target graphic (by default the Image on its node) is tinted by state:
//   Disabled    not interactable
//   Pressed     the pointer went down on it and is still over it
//   Selected    it took the last press (until a press lands elsewhere)
//   Normal      otherwise
// Touch pointers do not hover, so highlightedColor is kept for authoring
// only. The tint fades to the state colour over fadeDuration of real time.
//
// At rest (the fade done, the pointer's buttons, `interactable`, the target
// and fadeDuration as when it finished, the graphic still showing the tint
// applied) an Update only counts the fade's time on: what it would apply is
// what the graphic shows. The state colour and the multiplier are compared
// with their bits then, every frame, so a change of either starts a fade as
// before.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Graphic;
class PointerInput;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds of real time
};

enum class ButtonState { Normal, Highlighted, Pressed, Selected, Disabled };

class Button : public Component {
public:
    const char* ClassName() const override { return "Button"; }
    const OperationTable* Operations() const override;
    // State as JSON for tools and renderers. Not a snapshot contribution: the
    // snapshot's objects are single instances, and elements are many.
    bool DescribeState(nlohmann::ordered_json& out) const;

    bool interactable = true;
    ColorBlock colors;
    // Empty: the node's own Image, looked up when first needed (so it may be added after the Button).
    Ref<Graphic> targetGraphic;

    // Click listeners; the id removes one again.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

    // What a tap does: runs the listeners when interactable and active;
    // returns whether they ran.
    bool Click();

    ButtonState CurrentState() const;
    // Unscaled time of the latest click that ran the listeners (-1: none yet),
    // for the window's press; nothing in the game reads it.
    double LastClickTime() const { return lastClickTime; }
    Color StateColor(ButtonState state) const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // Inline: every Update asks.
    Graphic* ResolveTarget() {
        if (!targetResolved && !targetGraphic) ResolveOwnImage();
        return targetGraphic.Get();
    }
    void ResolveOwnImage();
    const Color& StateColorField(ButtonState state) const;
    void ApplyTint(bool instant, float unscaledDelta);
    void RunListeners();
    // The tint an Update would apply is the one the graphic shows.
    bool AtRest() const;

    struct Listener {
        int id;
        std::function<void()> call;
    };
    std::vector<Listener> listeners;
    int nextListenerId = 1;
    Color fadeFrom = Color::White();
    Color fadeTarget = Color::White();
    float fadeElapsed = 0.0f;
    bool targetResolved = false;
    double lastClickTime = -1.0;
    // The state of the last finished fade (`resting`), see AtRest.
    bool resting = false;
    bool restInteractable = false;
    ButtonState restState = ButtonState::Normal;
    const PointerInput* restPointer = nullptr;
    std::uint64_t restPointerRevision = 0;
    const Graphic* restGraphic = nullptr;
    Color restTint = Color::White();
    float restDuration = 0.0f;
    // The bits of the state colour and of the multiplier then.
    Color restColor = Color::White();
    float restMultiplier = 1.0f;
};

}  // namespace engine
