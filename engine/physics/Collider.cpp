/*
 * Ties a collider component to the physics world and answers what that world asks of it: layer,
 * pose, attached body and event receivers. Awake registers with the current engine's world, which
 * leaves a weak token in the collider. OnDestroy and the destructor both go through LeaveWorld,
 * which unregisters by that token. Pose and body are looked up in the node tree on each call, not
 * cached here.
 */
#include "engine/physics/Collider.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

Collider::~Collider() { LeaveWorld(); }

int Collider::EffectiveLayer() const {
    const int value = layer == kNodeLayer ? (NodePtr() ? GetNode().layer.Get() : 0) : layer.Get();
    if (value < 0 || value > 31) {
        if (!layerReported) {
            // Not cleared in this class, so a later, different bad value is read as 0 without
            // another message.
            layerReported = true;
            Log::Error(std::string(ClassName()) + " on '" + (NodePtr() ? GetNode().Name() : std::string("?")) +
                       "': layer " + std::to_string(value) + " is outside 0..31; using layer 0");
        }
        return 0;
    }
    return value;
}

Collider::Pose Collider::PoseOf(const Node& node) {
    constexpr int kMaxDepth = 32;
    const Node* chain[kMaxDepth];
    int depth = 0;
    for (const Node* n = &node; n; n = n->Parent()) {
        if (depth == kMaxDepth) {
            // Deeper than any tree here: fall back to the node's own (slower) walk.
            return {node.Position(), node.Rotation(), node.LossyScale()};
        }
        chain[depth++] = n;
    }
    const Node* root = chain[depth - 1];
    Pose pose{root->LocalPosition(), root->LocalRotation(), root->LocalScale()};
    for (int i = depth - 2; i >= 0; --i) {
        const Node* n = chain[i];
        // Position goes first because it needs the parent's rotation and scale, which the next
        // lines overwrite. With an unrotated parent at x = 10, scale 2, a child at local x = 3
        // lands at 16.
        pose.position = pose.TransformPoint(n->LocalPosition());
        // Products of unit quaternions stay unit within float noise; shapes
        // re-normalize their axes, so no per-level normalization here.
        pose.rotation = pose.rotation * n->LocalRotation();
        pose.scale = Vector3::Scale(pose.scale, n->LocalScale());
    }
    return pose;
}

RigidBody* Collider::AttachedRigidBody() const {
    return NodePtr() ? GetNode().GetComponentInParent<RigidBody>() : nullptr;
}

std::vector<Ref<Component>> Collider::EventReceivers() const {
    std::vector<Ref<Component>> out;
    Node* own = NodePtr();
    if (!own || !own->IsAlive()) return out;
    for (const auto& c : own->Components()) out.emplace_back(c.get());
    // A body on the collider's own node is skipped, as its components are already listed.
    if (RigidBody* body = AttachedRigidBody(); body && body->NodePtr() != own) {
        for (const auto& c : body->GetNode().Components()) out.emplace_back(c.get());
    }
    return out;
}

static nlohmann::ordered_json VectorJson(const Vector3& v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); }

bool Collider::DescribeState(nlohmann::ordered_json& out) const {
    out["isTrigger"] = isTrigger.Get();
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
    // The world's destructor nulls the pointer inside the token, hence the second check. After the
    // reset, a repeated call does nothing.
    if (auto token = world.lock(); token && *token) (*token)->Unregister(this);
    world.reset();
}

}  // namespace engine
