/*
 * Turns a stored builder function into a live node tree. The tree is built detached, handed to a
 * parent or a scene that becomes its owner, and refreshed last, once it is in place.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

Node* Template::Instantiate(Node* parent, bool worldPositionStays) const {
    if (!build) {
        Log::Error("Instantiate: the template '" + name + "' is empty");
        return nullptr;
    }
    Engine& eng = Engine::Current();
    // Built while staged: no scene, so no hooks run until the tree is complete.
    std::unique_ptr<Node> root(new Node(name));
    try {
        build(*root);
    } catch (const std::exception& e) {
        Log::Error("Instantiate: building '" + name + "' failed: " + e.what());
        // Returning here lets the unique_ptr delete the half-built tree.
        return nullptr;
    }
    // Stays valid after the moves below, which pass on ownership but not the node itself.
    Node* raw = root.get();
    if (parent && parent->IsAlive()) {
        // Read before parenting so the builder's local values can be reapplied as world placement.
        // A destroyed parent is treated like none.
        const Vector3 pos = raw->localPosition;
        const Quaternion rot = raw->localRotation;
        raw->parent = parent;
        raw->SetSceneRecursive(parent->scene);
        parent->children.push_back(std::move(root));
        raw->ParentChanged();
        if (worldPositionStays) {
            raw->SetPosition(pos);
            raw->SetRotation(rot);
        }
    } else {
        eng.SceneForNewRoots()->AddRoot(std::move(root));
    }
    eng.RefreshSubtree(raw);
    return raw;
}

Node* Template::Instantiate(const Vector3& position, const Quaternion& rotation, Node* parent) const {
    Node* n = Instantiate(parent, false);
    if (!n) return nullptr;
    n->SetPosition(position);
    n->SetRotation(rotation);
    return n;
}

}  // namespace engine
