#pragma once
// Clocks of the running engine.
//
// Game time is scaled by the time scale (0 holds game-clock waits, physics
// and tweens); unscaled time is the frame clock itself. Inside a physics step
// DeltaTime() is the fixed step, as in the engine the game was written for.
#include <cstdint>

namespace engine {

// Slack for "is it due yet" on the game and unscaled clocks, for every delayed
// call and routine wait. Delays are single-precision constants (0.1f is
// 0.10000000149 s, 0.4f is 0.4000000060 s), and a hair past a frame boundary
// must not cost a whole frame; a microsecond is far below any frame.
inline constexpr double kDueTolerance = 1e-6;

struct TimeState {
    double time = 0.0;               // game clock, seconds
    double unscaledTime = 0.0;       // unscaled clock, seconds
    double realtimeSinceStartup = 0.0;
    float deltaTime = 0.0f;          // this frame (or this physics step)
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // cap on game time per frame
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedTime = 0.0;          // game time covered by physics steps
};

class Time {
public:
    static float DeltaTime() { return Clock().deltaTime; }
    static float UnscaledDeltaTime() { return Clock().unscaledDeltaTime; }
    static float FixedDeltaTime() { return Clock().fixedDeltaTime; }
    static double GameTime() { return Clock().time; }  // seconds of game time since start-up
    static double UnscaledTime() { return Clock().unscaledTime; }
    static double RealtimeSinceStartup() { return Clock().realtimeSinceStartup; }
    static std::int64_t FrameCount() { return Clock().frameCount; }
    static float TimeScale() { return Clock().timeScale; }
    static void SetTimeScale(float scale);

private:
    friend class Engine;
    // The clocks of Engine::Current(), kept in step by the engine; read inline
    // because most components read the frame's delta every frame.
    static inline const TimeState* clock = nullptr;
    static const TimeState& Clock() { return clock ? *clock : NoClock(); }
    // Without a running engine: fails as Engine::Current() does.
    static const TimeState& NoClock();
};

}  // namespace engine
