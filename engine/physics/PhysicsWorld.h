#pragma once
// The physics world of one engine: the registry of colliders, the trigger
// contact pass run once per fixed step, and ray casts.
//
// Contact pass (Step). A pair of colliders is "in contact" in a step when both
// take part (enabled, alive, node active in a live scene), at least one is a
// trigger, they belong to different owners (the attached rigid body, or the
// node itself for colliders without a body) and their shapes overlap,
// touching included. No rigid body is needed for a contact. Per pair:
//   OnTriggerEnter  in the first step the pair is in contact,
//   OnTriggerStay   once in every later step it stays in contact,
//   OnTriggerExit   in the first step it is not (a collider disabled, hidden,
//                   destroyed, moved apart, or no longer a trigger).
// Each event goes to A's side, then B's side (A has the smaller InstanceId).
// A side is every component of the collider's node and, when the attached
// body sits on another node, every component of the body's node, each one
// only if it IsActiveAndEnabled() when its turn comes.
//
// In an Exit, Contact::thisCollider, ::other and ::otherNode read as empty
// when that object was destroyed; otherTag keeps the last known tag.
//
// Order within a step (deterministic): all Exits, then all Enters, then all
// Stays; inside each group pairs by (smaller InstanceId, larger InstanceId).
//
// Handlers may destroy nodes, disable colliders or move things while events
// are delivered. Receivers are re-checked right before each call. An Enter or
// Stay is skipped once either collider of its pair stopped taking part
// earlier in the same step; the pair then ends (Exit) in the next step, or,
// when no side got its Enter at all, the pair is forgotten as if it never
// began. Contacts found in a step use the placements at its start.
//
// Broad phase: world bounds sorted and swept along the axis of widest
// spread; narrow phase: WorldShape.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
class Component;
class Node;
class RigidBody;

class PhysicsWorld {
public:
    // Layer masks are bit masks: bit n stands for layer n.
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed physics step: contact begin / continue / end for this step.
    void Step(float fixedDeltaTime);

    // Called by Collider::Awake / OnDestroy; registering twice is harmless.
    void Register(Collider* collider);
    void Unregister(Collider* collider);

    // Nearest hit along the ray within maxDistance, against colliders that take
    // part and whose layer is in `layerMask` (triggers included). Ties go to the
    // older collider. A zero direction is an error and hits nothing.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = kInfinity, int layerMask = kAllLayers) const;
    // Every hit, nearest first (ties: older collider first).
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = kInfinity, int layerMask = kAllLayers) const;

    // The node a pointer press along the ray goes to: the nearest hit
    // collider's attached body's node, or the collider's own node without a
    // body; nullptr when nothing is hit. This is the input's world picker.
    Node* PickForPointer(const Vector3& origin, const Vector3& direction, int layerMask = kAllLayers) const;

    // Registered colliders that are still alive.
    int ColliderCount() const;
    // Pairs in contact as of the last step.
    int ContactCount() const { return static_cast<int>(contacts.size()); }
    bool InContact(const Collider& a, const Collider& b) const;

private:
    struct Entry {
        Collider* raw = nullptr;  // identity only; never dereferenced without `ref`
        Ref<Collider> ref;
    };
    struct Proxy {
        Collider* collider = nullptr;
        std::uint64_t id = 0;
        const void* owner = nullptr;
        Node* bodyNode = nullptr;  // set when the body is on another node
        bool trigger = false;
        Aabb bounds;
        WorldShape shape;
    };
    struct SweepItem {
        float lo = 0.0f;  // bounds along the sweep axis
        float hi = 0.0f;
        Aabb bounds;
        const void* owner = nullptr;
        std::uint64_t id = 0;
        int proxy = 0;
        bool trigger = false;
    };
    struct Overlap {
        std::uint64_t idA = 0;
        std::uint64_t idB = 0;
        int proxyA = 0;
        int proxyB = 0;
    };
    struct ContactSide {
        Ref<Collider> collider;
        Ref<Node> node;
        Ref<Node> bodyNode;
        std::string tag;  // last known, for an Exit after the node is gone
    };
    struct ContactPair {
        std::uint64_t idA = 0;
        std::uint64_t idB = 0;
        ContactSide a;
        ContactSide b;
    };
    enum class Event { Enter, Stay, Exit };

    void BuildProxies();
    void FindOverlaps();
    static void Refresh(ContactSide& side, const Proxy& proxy);
    static bool TakesPart(const ContactSide& side);
    static void Deliver(Event event, const ContactSide& self, const ContactSide& other);
    bool MaskAdmits(const Collider& collider, int layerMask) const;
    void CastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 bool nearestOnly, std::vector<RaycastHit>& out) const;

    std::shared_ptr<PhysicsWorld*> token;
    std::vector<Entry> entries;
    std::vector<ContactPair> contacts;  // sorted by (idA, idB)
    std::vector<Proxy> proxies;
    std::vector<SweepItem> sweep;
    std::vector<Overlap> overlaps;
    bool stepping = false;
};

}  // namespace engine
