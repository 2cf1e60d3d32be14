#pragma once
// Skeleton: the tween helper fills this in.
namespace engine {

class TweenSystem {
public:
    TweenSystem();
    ~TweenSystem();
    // Advances every tween; game-clock tweens by gameDelta (0 while time is held).
    void Update(float gameDelta, float unscaledDelta);
};

}  // namespace engine
