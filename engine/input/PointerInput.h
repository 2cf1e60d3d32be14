#pragma once
// Skeleton: the input helper fills this in.
namespace engine {

class Engine;

class PointerInput {
public:
    explicit PointerInput(Engine& engine);
    ~PointerInput();
    // The pointer phase of a frame: routes queued presses and releases.
    void ProcessFrame();

private:
    Engine& engine;
};

}  // namespace engine
