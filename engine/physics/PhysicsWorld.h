#pragma once
// Skeleton: the physics helper fills this in (colliders, contacts, ray casts).
namespace engine {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    // One fixed physics step: contact begin / continue / end for this step.
    void Step(float fixedDeltaTime);
};

}  // namespace engine
