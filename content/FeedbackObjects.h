#pragma once
// The sound effects manager (with its own source and the dial tick's source)
// and the haptics manager, added to the game scene.
namespace engine {
class Engine;
}

namespace content {

void BuildFeedbackObjects(engine::Engine& eng);

}  // namespace content
