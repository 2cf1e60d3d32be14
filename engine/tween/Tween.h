#pragma once
// Handle to a running tween (see Tweens for creating one). Copies share the
// tween; a default-constructed or finished handle is inert and every call on
// it does nothing. Setters return the handle for chaining:
//
//   Tweens::LocalMove(node, slot, 0.2f).SetEase(Ease::Linear).OnComplete([] { ... });
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenState.h"

namespace engine {

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Runs once when the tween reaches its end (not when killed without
    // completing, and not when its target is destroyed).
    Tween& OnComplete(std::function<void()> callback);
    // true: advances on real time, also while the game clock is held.
    Tween& SetUpdate(bool unscaled);
    // Seconds to wait before starting (and before reading the start value);
    // only before the tween has started.
    Tween& SetDelay(float seconds);
    // loops: total number of plays, -1 for ever; Yoyo plays every other loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);

    // Turns the move into `numJumps` arcs of height `power` along +y (see Tweens::Jump).
    Tween& SetJump(float power, int numJumps);

    // Stops the tween. With complete = true it first jumps to its end value
    // and runs its completion callback.
    void Kill(bool complete = false);
    // Running: not finished, not killed, target alive.
    bool IsActive() const;
    bool IsComplete() const;
    float Duration() const;
    float Elapsed() const;  // seconds into the current loop

private:
    friend class TweenSystem;
    explicit Tween(std::shared_ptr<TweenState> s) : state(std::move(s)) {}
    std::shared_ptr<TweenState> state;
};

}  // namespace engine
