// Skeleton until the tween work lands.
#include "engine/tween/TweenSystem.h"
namespace engine {
TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;
void TweenSystem::Update(float, float) {}
}  // namespace engine
