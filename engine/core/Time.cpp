#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::DeltaTime() { return Engine::Current().TimeNow().deltaTime; }
float Time::UnscaledDeltaTime() { return Engine::Current().TimeNow().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Engine::Current().TimeNow().fixedDeltaTime; }
double Time::GameTime() { return Engine::Current().TimeNow().time; }
double Time::UnscaledTime() { return Engine::Current().TimeNow().unscaledTime; }
double Time::RealtimeSinceStartup() { return Engine::Current().TimeNow().realtimeSinceStartup; }
std::int64_t Time::FrameCount() { return Engine::Current().TimeNow().frameCount; }
float Time::TimeScale() { return Engine::Current().TimeNow().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().TimeNow().timeScale = scale < 0 ? 0 : scale; }

}  // namespace engine
