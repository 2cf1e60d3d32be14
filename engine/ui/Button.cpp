#include "engine/ui/Button.h"

#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OperationTable.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

Color LerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

const char* StateName(ButtonState state) {
    switch (state) {
        case ButtonState::Normal: return "Normal";
        case ButtonState::Highlighted: return "Highlighted";
        case ButtonState::Pressed: return "Pressed";
        case ButtonState::Selected: return "Selected";
        case ButtonState::Disabled: return "Disabled";
    }
    return "Normal";
}

}  // namespace

int Button::AddListener(std::function<void()> listener) {
    ENGINE_FAIL_COND_V_MSG(!listener, 0, "Button " + GetNode().Name() + ": empty click listener ignored");
    const int id = nextListenerId++;
    listeners.push_back({id, std::move(listener)});
    return id;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners, [id](const Listener& l) { return l.id == id; });
}

void Button::RemoveAllListeners() { listeners.clear(); }

bool Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    if (Engine::HasCurrent()) lastClickTime = Engine::Current().TimeNow().unscaledTime;
    RunListeners();
    return true;
}

void Button::RunListeners() {
    // A listener may add or remove listeners (or destroy the button); the
    // click serves the listeners present when it began.
    const std::vector<Listener> snapshot = listeners;
    for (const Listener& l : snapshot) l.call();
}

ButtonState Button::CurrentState() const {
    if (!interactable) return ButtonState::Disabled;
    if (!Engine::HasCurrent()) return ButtonState::Normal;
    PointerInput& pointer = Engine::Current().Pointer();
    if (pointer.PressedButton() == this) {
        if (pointer.ButtonUnderPointer() == this) return ButtonState::Pressed;
        return ButtonState::Selected;
    }
    if (pointer.SelectedButton() == this) return ButtonState::Selected;
    return ButtonState::Normal;
}

Color Button::StateColor(ButtonState state) const { return StateColorField(state); }

const Color& Button::StateColorField(ButtonState state) const {
    switch (state) {
        case ButtonState::Normal: return colors.normalColor;
        case ButtonState::Highlighted: return colors.highlightedColor;
        case ButtonState::Pressed: return colors.pressedColor;
        case ButtonState::Selected: return colors.selectedColor;
        case ButtonState::Disabled: return colors.disabledColor;
    }
    return colors.normalColor;
}

void Button::ResolveOwnImage() {
    targetGraphic = GetComponent<Image>();
    targetResolved = static_cast<bool>(targetGraphic);
}

void Button::ApplyTint(bool instant, float unscaledDelta) {
    Graphic* graphic = ResolveTarget();
    const Color target = StateColor(CurrentState()) * colors.colorMultiplier;
    if (instant) {
        fadeFrom = fadeTarget = target;
        fadeElapsed = colors.fadeDuration;
    } else if (!(target == fadeTarget)) {
        fadeFrom = graphic ? graphic->Tint() : fadeTarget;
        fadeTarget = target;
        fadeElapsed = 0.0f;
    }
    fadeElapsed += unscaledDelta;
    const float t = colors.fadeDuration > 0.0f ? Clamp01(fadeElapsed / colors.fadeDuration) : 1.0f;
    if (graphic) graphic->SetTint(LerpColor(fadeFrom, fadeTarget, t));
    // A state taken from the pressed button depends on where the pointer is
    // now: such a button never rests.
    PointerInput* pointer = Engine::HasCurrent() ? &Engine::Current().Pointer() : nullptr;
    resting = t >= 1.0f && (!pointer || pointer->PressedButton() != this);
    if (!resting) return;
    restInteractable = interactable;
    restState = CurrentState();
    restPointer = pointer;
    restPointerRevision = pointer ? pointer->ButtonsRevision() : 0;
    restGraphic = graphic;
    restTint = graphic ? graphic->Tint() : Color::White();
    restDuration = colors.fadeDuration;
    // The state colour and multiplier as they are now give the target the
    // fade reached (a colour that equals nothing, NaN, never rests): while
    // their bits stand, the next frame finds the same target.
    restColor = StateColorField(restState);
    restMultiplier = colors.colorMultiplier;
    resting = StateColor(restState) * colors.colorMultiplier == fadeTarget;
}

bool Button::AtRest() const {
    // With the fade's time past its duration and only growing, the next
    // fade step is 1 again and applies LerpColor(fadeFrom, fadeTarget, 1):
    // the tint recorded when it finished, unless the graphic was written since.
    if (!resting || interactable != restInteractable || colors.fadeDuration != restDuration) return false;
    if (interactable) {
        if (!Engine::HasCurrent()) return false;
        const PointerInput& pointer = Engine::Current().Pointer();
        if (&pointer != restPointer || pointer.ButtonsRevision() != restPointerRevision) return false;
    }
    // An own Image not found yet is looked for again by the full path.
    if (!targetResolved && !targetGraphic) return false;
    Graphic* graphic = targetGraphic.Get();
    if (graphic != restGraphic) return false;
    if (graphic) {
        const Color shown = graphic->Tint();
        if (std::memcmp(&shown, &restTint, sizeof(Color)) != 0) return false;
    }
    return std::memcmp(&StateColorField(restState), &restColor, sizeof(Color)) == 0 &&
           std::memcmp(&colors.colorMultiplier, &restMultiplier, sizeof(float)) == 0;
}

void Button::OnEnable() { ApplyTint(true, 0.0f); }

void Button::Update() {
    const float delta = Time::UnscaledDeltaTime();
    if (delta >= 0.0f && AtRest()) {
        fadeElapsed += delta;
        return;
    }
    ApplyTint(false, delta);
}

void Button::OnDisable() {
    resting = false;
    fadeFrom = fadeTarget = Color::White();
    if (Graphic* graphic = ResolveTarget()) graphic->SetTint(Color::White());
}

namespace {
// Registered by class name so that scripts can be checked before an instance exists.
const OperationTable& ButtonOperations() {
    static const OperationTable table = OperationTable::For<Button>().Add("Click", &Button::Click);
    return table;
}
const OperationTable::Registration kButtonOperations("Button", &ButtonOperations);
}  // namespace

const OperationTable* Button::Operations() const { return &ButtonOperations(); }

bool Button::DescribeState(nlohmann::ordered_json& out) const {
    out["interactable"] = interactable;
    out["state"] = StateName(CurrentState());
    out["listeners"] = ListenerCount();
    return true;
}

}  // namespace engine
