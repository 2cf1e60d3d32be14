#pragma once
// Internal record of one tween, shared by the TweenSystem and Tween handles.
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

struct TweenState {
    Ref<Object> owner;  // the tween dies with it
    std::function<Vector3()> get;
    std::function<void(const Vector3&)> set;
    Vector3 from;
    Vector3 to;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;  // into the current loop
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    int completedLoops = 0;
    // Jumps: arcs of height jumpPower along +y over the straight path.
    bool jump = false;
    float jumpPower = 0.0f;
    int numJumps = 1;
    std::function<void()> onComplete;
    bool started = false;
    bool alive = true;
    bool completed = false;

    bool Active() const { return alive && owner; }
    // The value at linear progress 0..1 of one play, eased.
    Vector3 ValueAt(float linearProgress) const;
    // Reads the start value on first use.
    void Start();
    // Advances by dt seconds; finishes (end value, callback) when the last loop ends.
    void Advance(float dt);
    // Jumps to the end value of the last loop, marks it done, runs the callback.
    void Finish();
};

}  // namespace engine
