#pragma once
// Creating tweens on the running engine's TweenSystem. Defaults: ease
// OutQuad, game clock, one play, no delay, no snapping. A missing target (or
// no running engine) logs an error and returns an inert handle.
//
// Jump: the value follows the straight (eased) path from start to `end` and
// adds `numJumps` arcs along +y, each `power` high at its middle (negative
// power arcs downwards). A jump count below 1 makes one jump.
#include <functional>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

class Node;
class UiRect;

class Tweens {
public:
    static Tween Move(Node* node, const Vector3& target, float duration);       // world position
    static Tween LocalMove(Node* node, const Vector3& target, float duration);  // local position
    static Tween Jump(Node* node, const Vector3& end, float power, int numJumps, float duration);
    static Tween LocalJump(Node* node, const Vector3& end, float power, int numJumps, float duration);
    static Tween Scale(Node* node, const Vector3& target, float duration);  // local scale
    // A UI node's anchoredPosition.
    static Tween AnchorMove(UiRect* rect, const Vector2& target, float duration);
    static Tween AnchorJump(UiRect* rect, const Vector2& end, float power, int numJumps, float duration);
    // A float from `from` to `to`, handed to `setter`; dies with `owner`.
    static Tween Float(Object* owner, float from, float to, float duration, std::function<void(float)> setter);

    // Kills every tween of the object (a node, a UiRect, a Float owner).
    static int Kill(Object* target, bool complete = false);
};

}  // namespace engine
