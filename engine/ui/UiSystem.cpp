// Skeleton until the UI work lands.
#include "engine/ui/UiSystem.h"
namespace engine {
UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;
}  // namespace engine
