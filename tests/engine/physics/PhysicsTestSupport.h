#pragma once
// Shared fixture pieces for the physics tests: a component that writes every
// contact it hears into a shared log, and a world of nodes to put it on.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics_test {

// Lines read "<listener> <enter|stay|exit> <other tag>", plus " (other gone)"
// when the other collider reads as destroyed.
class ContactRecorder : public Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    // Runs after logging, for handlers that change the world mid-step.
    std::function<void(const std::string& kind, const Contact&)> onContact;

    void OnTriggerEnter(const Contact& c) override { Record("enter", c); }
    void OnTriggerStay(const Contact& c) override { Record("stay", c); }
    void OnTriggerExit(const Contact& c) override { Record("exit", c); }

private:
    void Record(const std::string& kind, const Contact& c) {
        if (log) log->push_back(label + " " + kind + " " + c.otherTag + (c.other ? "" : " (other gone)"));
        if (onContact) onContact(kind, c);
    }
};

inline ContactRecorder* Listen(Node* node, std::vector<std::string>& log, const std::string& label) {
    auto* r = node->AddComponent<ContactRecorder>();
    r->log = &log;
    r->label = label;
    return r;
}

inline Node* MakeNode(Engine& eng, const std::string& name, const Vector3& position, Node* parent = nullptr) {
    Node* n = eng.CreateNode(name, parent);
    n->SetTag(name);
    n->SetLocalPosition(position);
    return n;
}

template <class T>
T* AddCollider(Node* node, bool trigger) {
    auto* c = node->AddComponent<T>();
    c->isTrigger = trigger;
    return c;
}

}  // namespace engine::physics_test
