#pragma once
// The one primary pointer (mouse or first touch).
//
// Pointer events are injected (by headless runs, tests, and the window) and
// queued; ProcessFrame, the pointer phase of a frame, applies them in
// injection order. Each frame therefore sees the pointer as it was after all
// events injected before its pointer phase; events injected during the phase
// wait for the next frame.
//
// Routing of a press, both independently of each other:
//   UI:    the topmost raycast-target graphic under the pointer (UiSystem);
//          when its button (UiSystem::ButtonFor) is interactable it becomes
//          the pressed and selected button. A press on anything else clears
//          the selection.
//   World: a ray from the main camera through the pointer goes to the world
//          picker; every active and enabled component of the node it returns
//          gets OnPointerDown, in component order.
// Routing of a release:
//   World: the node that took the press gets OnPointerUp on its active and
//          enabled components, wherever the pointer is now.
//   UI:    the pressed button is clicked only if the release is over that
//          same button and it is still interactable and active.
// A press while already held only moves the pointer; a release while not
// held is ignored.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Button;
class Engine;
class Node;

class PointerInput {
public:
    // Returns the node that should receive the pointer press along the ray
    // (the nearest collider's node), or nullptr.
    using WorldPicker = std::function<Node*(const Vector3& origin, const Vector3& direction)>;

    explicit PointerInput(Engine& engine);
    ~PointerInput();
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    // The pointer phase of a frame: routes queued presses and releases.
    void ProcessFrame();

    // Injection, in screen pixels (origin bottom-left, y up).
    void InjectPress(float x, float y);
    void InjectMove(float x, float y);
    void InjectRelease();
    // A press and a release at one point, both applied in the next pointer phase.
    void InjectTap(float x, float y);
    std::size_t PendingEvents() const { return queue.size(); }

    // Default: no picker, presses reach no node.
    void SetWorldPicker(WorldPicker picker);

    // State as of the last pointer phase.
    Vector2 Position() const { return position; }
    bool HasPosition() const { return hasPosition; }
    bool Held() const { return held; }
    bool PressedThisFrame() const { return pressedThisFrame; }
    bool ReleasedThisFrame() const { return releasedThisFrame; }
    // Any raycast-target graphic (active and enabled) under the pointer.
    bool IsPointerOverUi() const;

    Button* PressedButton() const { return pressedButton.Get(); }
    Button* SelectedButton() const { return selectedButton.Get(); }
    // The button a press at the current position would go to (interactable or not).
    Button* ButtonUnderPointer() const;
    Node* PressedNode() const { return pressedNode.Get(); }
    // Moves whenever the pressed or the selected button is set or cleared
    // (a button at rest keeps its state while this stays).
    std::uint64_t ButtonsRevision() const { return buttonsRevision; }

private:
    enum class EventKind { Press, Move, Release };
    struct Event {
        EventKind kind;
        Vector2 at;
    };

    void ApplyPress(const Vector2& at);
    void ApplyRelease();
    void RoutePressToWorld();
    static void SendToNode(Node* node, bool down);

    Engine& engine;
    std::vector<Event> queue;
    WorldPicker picker;
    Vector2 position;
    bool hasPosition = false;
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    Ref<Button> pressedButton;
    Ref<Button> selectedButton;
    Ref<Node> pressedNode;
    std::uint64_t buttonsRevision = 0;
};

}  // namespace engine
