#pragma once
// A loaded scene: the roots of its node trees. The engine keeps the active
// scene and one persistent scene for nodes that live across scene loads.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scene {
public:
    Scene(int buildIndex, std::string name, bool persistent = false);
    ~Scene();

    int BuildIndex() const { return buildIndex; }
    const std::string& Name() const { return name; }
    bool IsLive() const { return live; }
    bool IsPersistent() const { return persistent; }
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots; }
    Node* FindRoot(const std::string& rootName) const;

private:
    friend class Engine;
    friend class Node;
    friend class Template;
    void AddRoot(std::unique_ptr<Node> node);
    std::unique_ptr<Node> TakeRoot(Node* node);

    int buildIndex;
    std::string name;
    bool persistent;
    bool live = false;
    std::vector<std::unique_ptr<Node>> roots;
};

}  // namespace engine
