#pragma once
// Runs every tween, once per frame in the engine's tweens phase (after
// routines), in creation order.
//
// Timing: a tween created before the tweens phase of a frame advances by
// that frame's delta in the same phase; one created during the phase (from a
// completion callback) starts in the next frame. Game-clock tweens advance by
// the scaled game delta (nothing while the time scale is 0), unscaled ones by
// the frame's real time.
//
// Start values are read when the tween first advances (after its delay), so
// a tween started on a node that something else moves later in the same
// frame begins from where that left it. Values are never snapped.
//
// A tween whose target is destroyed is dropped at once, without its
// completion callback.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenSystem {
public:
    TweenSystem();
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Advances every tween; game-clock tweens by gameDelta (0 while time is held).
    void Update(float gameDelta, float unscaledDelta);

    // A tween of a Vector3 property of `owner` from its value at start to `to`.
    Tween Add(Object* owner, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
              const Vector3& to, float duration);
    // Kills every running tween of `owner`; returns how many.
    int KillAll(const Object* owner, bool complete = false);
    void KillAll();
    // Tweens still running (created, not finished, target alive).
    int ActiveCount() const;

private:
    std::vector<std::shared_ptr<TweenState>> tweens;
    std::vector<std::shared_ptr<TweenState>> created;  // during Update
    bool updating = false;
};

}  // namespace engine
