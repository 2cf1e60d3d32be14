#pragma once
// A template builds a node tree (the engine-independent form of a prefab).
// Instantiate builds the tree while it is staged (no hooks run), places it,
// then brings it to life: Awake and OnEnable for every component, depth first.
#include <functional>
#include <string>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class Node;

class Template {
public:
    using Builder = std::function<void(Node& root)>;
    Template() = default;
    Template(std::string name, Builder build) : name(std::move(name)), build(std::move(build)) {}

    const std::string& Name() const { return name; }
    explicit operator bool() const { return static_cast<bool>(build); }

    // Under `parent` (nullptr: a root of the active scene). With
    // worldPositionStays the template's placement is taken as world placement,
    // otherwise as placement local to the parent.
    Node* Instantiate(Node* parent = nullptr, bool worldPositionStays = false) const;
    Node* Instantiate(const Vector3& position, const Quaternion& rotation, Node* parent = nullptr) const;

private:
    std::string name;
    Builder build;
};

}  // namespace engine
