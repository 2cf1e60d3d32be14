/*
 * Queues injected pointer events and applies them in ProcessFrame, which turns them into held
 * state, per-frame edges, button clicks and component callbacks. ApplyPress remembers the button
 * and the node it hit, and ApplyRelease uses those to decide who gets the release. They are held
 * as Ref and read through Get, since handlers may destroy objects between the two.
 */
#include "engine/input/PointerInput.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

bool Finite(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

}  // namespace

PointerInput::PointerInput(Engine& e) : engine(e) {}
PointerInput::~PointerInput() = default;

void PointerInput::InjectPress(float x, float y) {
    ENGINE_FAIL_COND_MSG(!Finite(x, y), "PointerInput: press at a non-finite position ignored");
    queue.push_back({EventKind::Press, {x, y}});
}

void PointerInput::InjectMove(float x, float y) {
    ENGINE_FAIL_COND_MSG(!Finite(x, y), "PointerInput: move to a non-finite position ignored");
    queue.push_back({EventKind::Move, {x, y}});
}

void PointerInput::InjectRelease() { queue.push_back({EventKind::Release, {}}); }

void PointerInput::InjectTap(float x, float y) {
    ENGINE_FAIL_COND_MSG(!Finite(x, y), "PointerInput: tap at a non-finite position ignored");
    queue.push_back({EventKind::Press, {x, y}});
    queue.push_back({EventKind::Release, {}});
}

void PointerInput::SetWorldPicker(WorldPicker value) { picker = std::move(value); }

void PointerInput::ProcessFrame() {
    // The edges last from one pointer phase to the next. Press and release in one batch leave both
    // set and held false.
    pressedThisFrame = false;
    releasedThisFrame = false;
    // Handlers may inject more events; those belong to the next frame.
    std::vector<Event> events;
    events.swap(queue);
    for (const Event& e : events) {
        switch (e.kind) {
            case EventKind::Move:
                position = e.at;
                hasPosition = true;
                break;
            case EventKind::Press:
                position = e.at;
                hasPosition = true;
                if (!held) ApplyPress(e.at);
                break;
            case EventKind::Release:
                if (held) ApplyRelease();
                break;
        }
    }
}

void PointerInput::ApplyPress(const Vector2& at) {
    held = true;
    pressedThisFrame = true;

    // The raycast runs once per accepted press; the hit stays remembered while the pointer moves.
    Button* button = UiSystem::ButtonFor(engine.Ui().Raycast(at.x, at.y));
    ++buttonsRevision;
    if (button && button->interactable) {
        pressedButton = button;
        selectedButton = button;
    } else {
        pressedButton.Reset();
        selectedButton.Reset();
    }
    // Comes last, so OnPointerDown handlers already see the new pressed and selected buttons.
    RoutePressToWorld();
}

void PointerInput::RoutePressToWorld() {
    // Cleared before the early returns, so a press that hits nothing can't leave an older node to
    // receive the release.
    pressedNode.Reset();
    if (!picker) return;
    Camera* camera = engine.MainCamera();
    if (!camera || !camera->IsAlive()) return;
    const Ray ray = camera->ScreenPointToRay(position.x, position.y);
    Node* hit = picker(ray.origin, ray.direction);
    if (!hit || !hit->IsAlive()) return;
    // Stored before the callbacks, so handlers can read PressedNode().
    pressedNode = hit;
    SendToNode(hit, true);
}

void PointerInput::ApplyRelease() {
    held = false;
    releasedThisFrame = true;

    // World handlers run before the click, so the button checks below see whatever they changed.
    if (Node* node = pressedNode.Get()) SendToNode(node, false);
    pressedNode.Reset();

    Button* button = pressedButton.Get();
    // Cleared before Click, so the click handler finds no pressed button. The selection stays.
    pressedButton.Reset();
    ++buttonsRevision;
    // Raycasts again at the current position: dragging off the button before release cancels the
    // click, dragging back restores it.
    if (button && button->interactable && button->IsActiveAndEnabled() && ButtonUnderPointer() == button) {
        button->Click();
    }
}

void PointerInput::SendToNode(Node* node, bool down) {
    // A handler may add, remove or destroy components; serve the ones present
    // now, skipping any that die on the way.
    std::vector<Ref<Component>> targets;
    for (const auto& c : node->Components()) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.Get();
        // Checked just before each call, so a component disabled by an earlier handler is skipped.
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (down) {
            c->OnPointerDown();
        } else {
            c->OnPointerUp();
        }
    }
}

Button* PointerInput::ButtonUnderPointer() const {
    if (!hasPosition) return nullptr;
    return UiSystem::ButtonFor(engine.Ui().Raycast(position.x, position.y));
}

// Raycasts on each call, so the answer follows UI changes made after the pointer phase.
bool PointerInput::IsPointerOverUi() const {
    return hasPosition && engine.Ui().Raycast(position.x, position.y) != nullptr;
}

}  // namespace engine
