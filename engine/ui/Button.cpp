#include "engine/ui/Button.h"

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

Color Button::StateColor(ButtonState state) const {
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
}

void Button::OnEnable() { ApplyTint(true, 0.0f); }

void Button::Update() { ApplyTint(false, Time::UnscaledDeltaTime()); }

void Button::OnDisable() {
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
