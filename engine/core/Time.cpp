/*
 * Reaches the running engine for the fallback clocks and for setting the time scale, where
 * negatives become 0.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

const TimeState& Time::NoClock() { return Engine::Current().TimeNow(); }
void Time::SetTimeScale(float scale) { Engine::Current().TimeNow().timeScale = scale < 0 ? 0 : scale; }

}  // namespace engine
