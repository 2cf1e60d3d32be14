/*
 * Holds the root nodes of a scene and owns them through unique_ptr. AddRoot() takes a tree in and
 * TakeRoot() hands it back to the caller, who then owns it.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

Scene::Scene(int index, std::string sceneName, bool isPersistent)
    : buildIndex(index), name(std::move(sceneName)), persistent(isPersistent) {}

Scene::~Scene() = default;

Node* Scene::FindRoot(const std::string& rootName) const {
    for (const auto& r : roots) {
        // Destroyed roots can still be in the list, so they are passed over.
        if (r->IsAlive() && r->Name() == rootName) return r.get();
    }
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<Node> node) {
    node->parent = nullptr;
    node->ParentChanged();
    node->SetSceneRecursive(this);
    roots.push_back(std::move(node));
}

std::unique_ptr<Node> Scene::TakeRoot(Node* node) {
    auto it = std::find_if(roots.begin(), roots.end(), [node](const auto& p) { return p.get() == node; });
    if (it == roots.end()) return nullptr;
    // Moved out before the erase, which would otherwise delete the node.
    std::unique_ptr<Node> out = std::move(*it);
    roots.erase(it);
    return out;
}

}  // namespace engine
