/*
 * Builds each tween from a getter, a setter and an end value and hands them to the running
 * engine's TweenSystem, which does the per-frame work. Floats and 2D positions travel as Vector3
 * too, so one kind of tween serves them all. The jump variants are the matching move with arcs
 * added to its handle. The lambdas hold the animated object as a raw pointer, so they depend on
 * the system dropping a tween once its owner is destroyed.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

TweenSystem* System() {
    if (!Engine::HasCurrent()) {
        Log::Error("Tween: no running engine");
        return nullptr;
    }
    return &Engine::Current().Tweens();
}

}  // namespace

Tween Tweens::Move(Node* node, const Vector3& target, float duration) {
    // The engine is checked before the node, so with both missing only the engine error is logged.
    TweenSystem* sys = System();
    if (!sys) return {};
    ENGINE_FAIL_COND_V_MSG(!node, Tween{}, "Tweens::Move: no node");
    return sys->Add(
        node, [node] { return node->Position(); }, [node](const Vector3& v) { node->SetPosition(v); }, target,
        duration);
}

Tween Tweens::LocalMove(Node* node, const Vector3& target, float duration) {
    TweenSystem* sys = System();
    if (!sys) return {};
    ENGINE_FAIL_COND_V_MSG(!node, Tween{}, "Tweens::LocalMove: no node");
    return sys->Add(
        node, [node] { return node->LocalPosition(); }, [node](const Vector3& v) { node->SetLocalPosition(v); },
        target, duration);
}

Tween Tweens::Jump(Node* node, const Vector3& end, float power, int numJumps, float duration) {
    // Move may return an empty handle, and SetJump is called on it all the same.
    return Move(node, end, duration).SetJump(power, numJumps);
}

Tween Tweens::LocalJump(Node* node, const Vector3& end, float power, int numJumps, float duration) {
    return LocalMove(node, end, duration).SetJump(power, numJumps);
}

Tween Tweens::Scale(Node* node, const Vector3& target, float duration) {
    TweenSystem* sys = System();
    if (!sys) return {};
    ENGINE_FAIL_COND_V_MSG(!node, Tween{}, "Tweens::Scale: no node");
    return sys->Add(
        node, [node] { return node->LocalScale(); }, [node](const Vector3& v) { node->SetLocalScale(v); }, target,
        duration);
}

Tween Tweens::AnchorMove(UiRect* rect, const Vector2& target, float duration) {
    TweenSystem* sys = System();
    if (!sys) return {};
    ENGINE_FAIL_COND_V_MSG(!rect, Tween{}, "Tweens::AnchorMove: no UiRect");
    // Only x and y are written back, since anchoredPosition has no third part.
    return sys->Add(
        rect, [rect] { return rect->anchoredPosition.ToVector3(); },
        [rect](const Vector3& v) { rect->anchoredPosition = {v.x, v.y}; }, target.ToVector3(), duration);
}

Tween Tweens::AnchorJump(UiRect* rect, const Vector2& end, float power, int numJumps, float duration) {
    return AnchorMove(rect, end, duration).SetJump(power, numJumps);
}

Tween Tweens::Float(Object* owner, float from, float to, float duration, std::function<void(float)> setter) {
    TweenSystem* sys = System();
    if (!sys) return {};
    ENGINE_FAIL_COND_V_MSG(!setter, Tween{}, "Tweens::Float: no setter");
    // The value rides in x: from 2 to 6 runs from {2, 0, 0} to {6, 0, 0} and the setter gets v.x.
    // The start is fixed by the caller here, where the other tweens read it from the object.
    return sys->Add(
        owner, [from] { return Vector3{from, 0, 0}; }, [setter = std::move(setter)](const Vector3& v) { setter(v.x); },
        Vector3{to, 0, 0}, duration);
}

int Tweens::Kill(Object* target, bool complete) {
    // No engine or no target counts as nothing to kill: the result is 0 and no error is logged
    // here.
    if (!Engine::HasCurrent() || !target) return 0;
    return Engine::Current().Tweens().KillAll(target, complete);
}

}  // namespace engine
