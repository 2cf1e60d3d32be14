#pragma once
// Easing curves: map linear progress 0..1 to eased progress (0 -> 0, 1 -> 1).
// OutBack overshoots past 1 before settling.
namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, InBack, OutBack };

class Easing {
public:
    // `t` is clamped to 0..1 first.
    static float Evaluate(Ease ease, float t);
    static const char* Name(Ease ease);
};

}  // namespace engine
