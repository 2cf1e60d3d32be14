#include "engine/physics/Collider.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

Collider::~Collider() { LeaveWorld(); }

int Collider::EffectiveLayer() const {
    const int value = layer == kNodeLayer ? (NodePtr() ? GetNode().layer : 0) : layer;
    if (value < 0 || value > 31) {
        if (!layerReported) {
            layerReported = true;
            Log::Error(std::string(ClassName()) + " on '" + (NodePtr() ? GetNode().Name() : std::string("?")) +
                       "': layer " + std::to_string(value) + " is outside 0..31; using layer 0");
        }
        return 0;
    }
    return value;
}

RigidBody* Collider::AttachedRigidBody() const {
    return NodePtr() ? GetNode().GetComponentInParent<RigidBody>() : nullptr;
}

std::vector<Ref<Component>> Collider::EventReceivers() const {
    std::vector<Ref<Component>> out;
    Node* own = NodePtr();
    if (!own || !own->IsAlive()) return out;
    for (const auto& c : own->Components()) out.emplace_back(c.get());
    if (RigidBody* body = AttachedRigidBody(); body && body->NodePtr() != own) {
        for (const auto& c : body->GetNode().Components()) out.emplace_back(c.get());
    }
    return out;
}

static nlohmann::ordered_json VectorJson(const Vector3& v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); }

bool Collider::Describe(nlohmann::ordered_json& out) const {
    out["isTrigger"] = isTrigger;
    out["layer"] = EffectiveLayer();
    out["center"] = VectorJson(center);
    return true;
}

void Collider::Awake() {
    if (!Engine::HasCurrent()) {
        Log::Error(std::string(ClassName()) + " woke without a running engine; it takes no part in physics");
        return;
    }
    Engine::Current().Physics().Register(this);
}

void Collider::OnDestroy() { LeaveWorld(); }

void Collider::LeaveWorld() {
    if (auto token = world.lock(); token && *token) (*token)->Unregister(this);
    world.reset();
}

}  // namespace engine
