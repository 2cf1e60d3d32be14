// Skeleton until the physics work lands.
#include "engine/physics/PhysicsWorld.h"
namespace engine {
PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
}  // namespace engine
