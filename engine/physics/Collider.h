#pragma once
// Base of the collider components. A collider takes part in contacts and ray
// casts while it is enabled, alive and on a node active in a live scene. It
// registers with the running engine's physics world when it wakes and leaves
// it when destroyed; subclasses that override Awake or OnDestroy must call
// the base.
//
// Shape placement: `center` is in the node's local space; the subclass turns
// the node's world transform (position, rotation, lossy scale) into a
// WorldShape.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/CountedField.h"
#include "engine/core/Vector3.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class PhysicsWorld;
class RigidBody;

// Writes to any collider's shape, trigger or layer fields, anywhere.
inline std::uint64_t colliderFieldWrites = 0;
template <class T>
using ColliderField = CountedField<T, colliderFieldWrites>;

class Collider : public Component {
public:
    // `layer` value meaning "the node's layer" (Node::layer).
    static constexpr int kNodeLayer = -1;

    ColliderField<Vector3> center;
    ColliderField<bool> isTrigger = false;
    // 0..31, or kNodeLayer. An out-of-range value is reported once and read as 0.
    ColliderField<int> layer = kNodeLayer;
    // Changes whenever any collider's `center`, `isTrigger`, `layer` or shape
    // fields (size, radius, height, direction) are written.
    static std::uint64_t FieldRevision() { return colliderFieldWrites; }

    ~Collider() override;

    int EffectiveLayer() const;
    // The body on this node or the nearest ancestor, or nullptr.
    RigidBody* AttachedRigidBody() const;
    // Enabled, alive and on a node active in a live scene.
    bool TakesPart() const { return IsActiveAndEnabled(); }

    // The node's world placement, folded in one walk from the root (the same
    // composition as Node::Position / Rotation / LossyScale).
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::One();
        Vector3 TransformPoint(const Vector3& local) const {
            if (local == Vector3::Zero()) return position;  // the usual collider centre
            return position + rotation * Vector3::Scale(scale, local);
        }
    };
    static Pose PoseOf(const Node& node);

    WorldShape ComputeWorldShape() const { return ShapeFromPose(PoseOf(GetNode())); }
    virtual WorldShape ShapeFromPose(const Pose& pose) const = 0;
    // Radius around `center`, in local units, of a sphere that holds the
    // shape; scaled by the largest absolute scale axis it holds the world shape.
    virtual float LocalBoundingRadius() const = 0;
    Aabb WorldBounds() const { return ComputeWorldShape().Bounds(); }
    // What ShapeFromPose reads besides the pose, so that the physics world
    // can keep a shape while neither changes; false: unknown (rebuilt each
    // time). Known inputs are ColliderFields: while FieldRevision stands,
    // they stand too, and the world does not read them again.
    struct ShapeInputs {
        float values[8] = {};
    };
    virtual bool GetShapeInputs(ShapeInputs& out) const { (void)out; return false; }

    // Who hears about this collider (contacts, pointer presses): every
    // component of its node and, when the body sits on another node, every
    // component of the body's node, in that order. Callers test each entry
    // (alive, IsActiveAndEnabled) right before calling it.
    std::vector<Ref<Component>> EventReceivers() const;

    const char* ClassName() const override { return "Collider"; }
    // State as JSON for tools; not a snapshot contribution (colliders are many).
    virtual bool DescribeState(nlohmann::ordered_json& out) const;
    void Awake() override;
    void OnDestroy() override;

protected:
    // The world's life token: a collider can outlive the engine in teardown.
    void LeaveWorld();

private:
    friend class PhysicsWorld;
    std::weak_ptr<PhysicsWorld*> world;
    mutable bool layerReported = false;
};

}  // namespace engine
