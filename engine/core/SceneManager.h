#pragma once
// Scenes registered by build index and name, loaded by the engine.
//
// LoadScene switches at the end of the current frame. LoadSceneAsync loads in
// the background: its progress climbs to 0.9 over the scene's load time and
// stops there until activation is allowed; the switch then happens at the
// end of that frame, after which the operation reports done (progress 1).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct SceneDefinition {
    int buildIndex = 0;
    std::string name;
    // Builds the scene's nodes (they are staged until the builder returns).
    std::function<void(Engine&)> build;
    float loadSeconds = 0.5f;  // real time the background load takes to reach 0.9
};

struct AsyncOperation {
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

class SceneManager {
public:
    void Register(SceneDefinition definition);
    const SceneDefinition* Find(int buildIndex) const;
    const SceneDefinition* Find(const std::string& name) const;
    int SceneCount() const { return static_cast<int>(definitions.size()); }

    // Errors (unknown scene) are logged and the call does nothing.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

private:
    friend class Engine;
    struct Pending {
        int buildIndex;
        std::shared_ptr<AsyncOperation> operation;  // null for LoadScene
        double startedAt = 0.0;
        float loadSeconds = 0.0f;
    };
    std::vector<SceneDefinition> definitions;
    std::optional<int> immediate;   // LoadScene at end of frame
    std::vector<Pending> background;
};

}  // namespace engine
