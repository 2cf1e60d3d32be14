#pragma once
// What a ray cast reports about the collider it hit.
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class RigidBody;

struct RaycastHit {
    Ref<Collider> collider;
    Ref<Node> node;  // the collider's node
    Vector3 point;
    float distance = 0.0f;
    Vector3 normal;  // surface normal at `point`; the reversed ray direction for a ray that starts inside
    Ref<RigidBody> rigidBody;  // the collider's attached body, if any
};

}  // namespace engine
