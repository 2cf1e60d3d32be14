#pragma once
// A rigid body marks the node that owns a group of colliders: colliders on
// this node and on its descendants (up to the next body) are its parts. They
// never contact each other, and their contacts and pointer presses are also
// delivered to the components of the body's node. There is no motion
// simulation: game code moves nodes directly, so the flags are kept for the
// game's own reading.
#include "engine/core/Component.h"

namespace engine {

class RigidBody : public Component {
public:
    bool isKinematic = false;
    bool useGravity = true;

    const char* ClassName() const override { return "RigidBody"; }
    // State as JSON for tools; not a snapshot contribution (bodies are many).
    bool DescribeState(nlohmann::ordered_json& out) const;
};

}  // namespace engine
