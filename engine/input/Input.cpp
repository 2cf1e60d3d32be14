/*
 * Forwards each query to the current engine's PointerInput, looked up afresh on every call, and
 * holds no state itself. Button and touch queries read flags that change in the pointer phase.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/PointerInput.h"

namespace engine {
namespace {

// Null without an engine; callers test it before use.
PointerInput* Pointer() { return Engine::HasCurrent() ? &Engine::Current().Pointer() : nullptr; }

}  // namespace

Vector3 Input::MousePosition() {
    PointerInput* p = Pointer();
    return p ? p->Position().ToVector3() : Vector3{};
}

bool Input::GetMouseButton(int button) {
    PointerInput* p = Pointer();
    return button == 0 && p && p->Held();
}

bool Input::GetMouseButtonDown(int button) {
    PointerInput* p = Pointer();
    return button == 0 && p && p->PressedThisFrame();
}

// After a tap handled within one frame, this and GetMouseButtonDown are both true while
// GetMouseButton is false.
bool Input::GetMouseButtonUp(int button) {
    PointerInput* p = Pointer();
    return button == 0 && p && p->ReleasedThisFrame();
}

int Input::TouchCount() {
    PointerInput* p = Pointer();
    return p && p->Held() ? 1 : 0;
}

bool Input::IsPointerOverUi() {
    PointerInput* p = Pointer();
    return p && p->IsPointerOverUi();
}

}  // namespace engine
