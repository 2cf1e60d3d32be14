/*
 * Keeps the list of known scenes and records requests to load them; nothing is built or switched
 * here. A direct load leaves a build index in `immediate`, and a background load queues an entry
 * whose AsyncOperation is shared with the caller. The engine, a friend class, has access to both.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void SceneManager::Register(SceneDefinition definition) {
    // Registering an index again replaces the old definition. Any Register() call may move the
    // list's elements, so pointers from Find() must not be kept across it.
    std::erase_if(definitions, [&](const SceneDefinition& d) { return d.buildIndex == definition.buildIndex; });
    definitions.push_back(std::move(definition));
    std::sort(definitions.begin(), definitions.end(),
              [](const SceneDefinition& a, const SceneDefinition& b) { return a.buildIndex < b.buildIndex; });
}

const SceneDefinition* SceneManager::Find(int buildIndex) const {
    for (const auto& d : definitions) {
        if (d.buildIndex == buildIndex) return &d;
    }
    return nullptr;
}

// Names are not checked for uniqueness; the list is sorted, so the lowest build index wins.
const SceneDefinition* SceneManager::Find(const std::string& name) const {
    for (const auto& d : definitions) {
        if (d.name == name) return &d;
    }
    return nullptr;
}

void SceneManager::LoadScene(int buildIndex) {
    if (!Find(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not registered");
        return;
    }
    // Holds one request, so a later call before the switch replaces an earlier one.
    immediate = buildIndex;
}

void SceneManager::LoadScene(const std::string& name) {
    const SceneDefinition* d = Find(name);
    if (!d) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it is not registered");
        return;
    }
    immediate = d->buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    const SceneDefinition* d = Find(name);
    if (!d) {
        Log::Error("Scene '" + name + "' couldn't be loaded: it is not registered");
        return nullptr;
    }
    return LoadSceneAsync(d->buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    const SceneDefinition* d = Find(buildIndex);
    if (!d) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: it is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    const double now = Engine::HasCurrent() ? Engine::Current().TimeNow().unscaledTime : 0.0;
    // The load time is copied, so registering the scene again does not alter a load already
    // queued.
    background.push_back({buildIndex, op, now, d->loadSeconds});
    return op;
}

}  // namespace engine
