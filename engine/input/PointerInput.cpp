// Skeleton until the input work lands.
#include "engine/input/PointerInput.h"
namespace engine {
PointerInput::PointerInput(Engine& e) : engine(e) {}
PointerInput::~PointerInput() = default;
void PointerInput::ProcessFrame() {}
}  // namespace engine
