/*
 * Implements the node tree: who owns each node, whether it is active, and where it stands in the
 * world. A parent owns its children and a scene owns its roots, so a move detaches the node,
 * attaches it elsewhere and then refreshes its subtree. World transforms are cached, computed
 * parent first when needed and invalidated downwards. Changes of structure or activity also raise
 * revision counters, by which a stored result can be recognised as out of date.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Node::Node(std::string nodeName) : name(std::move(nodeName)) {}

Node::~Node() {
    // Children first, then components, so a component's destructor may still
    // look at its node. Hooks have already run (Engine::DestroyNow).
    children.clear();
    components.clear();
}

namespace {
std::uint64_t nextWorldStamp = 0;

// An id is the index of its name, with "Untagged" as 0. Names are not removed, so ids stay valid,
// and each string sits in its own allocation, so a reference from TagName survives growth of the
// vector.
struct TagTable {
    std::vector<std::unique_ptr<std::string>> names;
    std::unordered_map<std::string, int> ids;
    TagTable() { Intern("Untagged"); }
    int Intern(const std::string& value) {
        if (auto it = ids.find(value); it != ids.end()) return it->second;
        const int id = static_cast<int>(names.size());
        names.push_back(std::make_unique<std::string>(value));
        ids.emplace(value, id);
        return id;
    }
};

TagTable& Tags() {
    static TagTable table;
    return table;
}
}  // namespace

void Node::SetTag(std::string value) {
    tag = std::move(value);
    tagId = InternTag(tag);
    ++tagRevision;
}

int Node::InternTag(const std::string& value) { return Tags().Intern(value); }

// An id out of range gives an empty string that lives as long as the program.
const std::string& Node::TagName(int id) {
    TagTable& table = Tags();
    static const std::string none;
    return id >= 0 && id < static_cast<int>(table.names.size()) ? *table.names[static_cast<std::size_t>(id)] : none;
}

// Reads the parent's stored flag rather than climbing to the root, so the parent's flag must be
// right first; the walk downwards keeps to that. An active node under an inactive parent gets
// false, and so does everything below it.
void Node::UpdateActiveInHierarchy() {
    const bool value = activeSelf && (!parent || parent->activeInHierarchy);
    activeInHierarchy = value;
    for (auto& c : children) c->UpdateActiveInHierarchy();
}

void Node::InvalidateWorld() {
    // A fresh node has fresh ancestors (EnsureWorld refreshes upwards first),
    // so a stale node's subtree is stale already.
    if (!worldValid) return;
    worldValid = false;
    ++transformRevision;
    for (auto& c : children) c->InvalidateWorld();
}

// Call this after `parent` has its new value, because the active flags are worked out from it.
void Node::ParentChanged() {
    ++structureRevision;
    placementStamp = ++nextPlacementStamp;
    if (worldValid) InvalidateWorld();
    UpdateActiveInHierarchy();
    ++activationRevision;
}

// Fills the cached world values. With the parent at (10,0,0), unrotated and scaled by 2, a local
// position of (1,0,0) becomes (12,0,0).
void Node::ComputeWorld() const {
    if (parent) {
        parent->EnsureWorld();
        // The composition of TransformPoint, Rotation and LossyScale from the parent.
        worldPosition = parent->worldPosition + parent->worldRotation * Vector3::Scale(parent->worldScale, localPosition);
        // Normalised at each level so that rounding errors don't build up down a deep tree.
        worldRotation = (parent->worldRotation * localRotation).Normalized();
        worldScale = Vector3::Scale(parent->worldScale, localScale);
    } else {
        worldPosition = localPosition;
        worldRotation = localRotation;
        worldScale = localScale;
    }
    // The counter is shared by all nodes, so every computation gets its own stamp, starting at 1.
    worldStamp = ++nextWorldStamp;
    worldValid = true;
}

bool Node::IsLive() const { return scene && scene->IsLive() && IsAlive(); }

void Node::SetActive(bool active) {
    if (activeSelf == active) return;
    const bool was = IsLive() && ActiveInHierarchy();
    activeSelf = active;
    // The flags of the whole subtree are settled before the engine is asked to refresh it.
    UpdateActiveInHierarchy();
    ++activationRevision;
    RefreshActivation(was);
}

Node* Node::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children[static_cast<std::size_t>(index)].get();
}

// Looks at direct children only. Inactive ones are found, but a child already marked dead is
// passed over even while it is still in the list.
Node* Node::FindChild(const std::string& childName) const {
    for (const auto& c : children) {
        if (c->IsAlive() && c->name == childName) return c.get();
    }
    return nullptr;
}

int Node::SiblingIndex() const {
    // For a node with neither parent nor scene, `children` only gives the reference something to
    // bind to; the next line returns before it is read.
    const auto& list = parent ? parent->children : (scene ? scene->Roots() : children);
    if (!parent && !scene) return 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

// Roots stay where they are, since only a parent's list is reordered here.
void Node::SetAsLastSibling() {
    if (!parent) return;
    SetSiblingIndex(parent->ChildCount() - 1);
}

void Node::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& list = parent->children;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    const auto from = it - list.begin();
    std::unique_ptr<Node> self = std::move(*it);
    list.erase(it);
    // The index counts positions after the node has been taken out, which makes it the final
    // position. In A, B, C, moving A to 2 leaves B, C and inserts at the end: B, C, A. An index of
    // 9 is clamped to 2 and gives the same order.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    // The order of nodes is part of the structure (walks in node order, the first or last of a kind).
    if (index != from) ++structureRevision;
    list.insert(list.begin() + index, std::move(self));
}

// A node counts as a child of itself, which is how SetParent also refuses to put a node under
// itself.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent) {
        if (n == ancestor) return true;
    }
    return false;
}

// Hands ownership to the caller: letting the result go destroys the node and its subtree. Null
// means that no owner held it.
std::unique_ptr<Node> Node::DetachFromParent() {
    if (parent) {
        auto& list = parent->children;
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
        if (it == list.end()) return nullptr;
        std::unique_ptr<Node> self = std::move(*it);
        list.erase(it);
        parent = nullptr;
        ParentChanged();
        return self;
    }
    if (scene) return scene->TakeRoot(this);
    return nullptr;
}

void Node::SetSceneRecursive(Scene* newScene) {
    scene = newScene;
    for (auto& c : children) c->SetSceneRecursive(newScene);
    ++activationRevision;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: cannot make '" + name + "' a child of its own descendant '" + newParent->name + "'");
        return;
    }
    // The world pose is read before detaching, which clears `parent` and would leave only the
    // local values to read.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 keptScale = LossyScale();
    const bool was = IsLive() && ActiveInHierarchy();

    // A node leaving its parent for no parent stays in its own scene if it has one; otherwise it
    // goes where the engine puts new roots.
    Scene* targetScene = newParent ? newParent->scene : (scene ? scene : nullptr);
    if (!newParent && !targetScene && Engine::HasCurrent()) targetScene = Engine::Current().SceneForNewRoots();

    // Only a node that already has an owner can be moved, because its unique_ptr must come from
    // that owner.
    std::unique_ptr<Node> self = DetachFromParent();
    if (!self) {
        Log::Error("SetParent: node '" + name + "' is not owned by a parent or scene");
        return;
    }
    if (newParent) {
        parent = newParent;
        newParent->children.push_back(std::move(self));
        ParentChanged();
    } else if (targetScene) {
        targetScene->AddRoot(std::move(self));
    }
    SetSceneRecursive(targetScene);

    // Done once the new parent is in place, since the setters convert from world to local through
    // it. Without worldPositionStays the local values are kept and the world pose follows the new
    // parent.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        // A kept scale of 6 under a parent scale of 2 gives a local 3. Where the parent's scale is
        // 0 no local value could restore it, so the kept scale is used as it is.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        AssignLocal(localScale, Vector3{div(keptScale.x, parentScale.x), div(keptScale.y, parentScale.y),
                                        div(keptScale.z, parentScale.z)});
    }
    RefreshActivation(was);
}

void Node::SetPosition(const Vector3& world) {
    AssignLocal(localPosition, parent ? parent->InverseTransformPoint(world) : world);
}

void Node::SetRotation(const Quaternion& world) {
    // World rotation is parent times local, so the parent's inverse on the left leaves the local
    // part.
    AssignLocal(localRotation, parent ? (parent->Rotation().Inverse() * world).Normalized() : world.Normalized());
}

void Node::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - Position();
    // A point closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // is.
    if (dir.SqrMagnitude() < 1e-12f) return;
    // The local rotation SetRotation(LookRotation(dir, worldUp)) gives, computed
    // again only when one of its inputs changed (same bits in, same bits out).
    const Quaternion parentRotation = parent ? parent->Rotation() : Quaternion::Identity();
    // Compares bits, not values: 0 and -0 differ, while a NaN matches an identical NaN.
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    // hasParent is compared separately because a root and a child of an unrotated parent both read
    // Identity, yet they use different formulas below.
    if (!lookMemo || !same(lookMemo->direction, dir) || !same(lookMemo->up, worldUp) ||
        !same(lookMemo->parentRotation, parentRotation) || lookMemo->hasParent != (parent != nullptr)) {
        if (!lookMemo) lookMemo = std::make_unique<LookMemo>();
        const Quaternion world = Quaternion::LookRotation(dir, worldUp);
        lookMemo->direction = dir;
        lookMemo->up = worldUp;
        lookMemo->parentRotation = parentRotation;
        lookMemo->hasParent = parent != nullptr;
        lookMemo->local = parent ? (parentRotation.Inverse() * world).Normalized() : world.Normalized();
    }
    AssignLocal(localRotation, lookMemo->local);
}

Vector3 Node::TransformPoint(const Vector3& local) const {
    const Vector3 p = Rotation() * Vector3::Scale(LossyScale(), local);
    return Position() + p;
}

// Undoes TransformPoint in reverse order: position, rotation, then scale. An axis with scale 0
// gives 0, as every local value on it lands on the same point.
Vector3 Node::InverseTransformPoint(const Vector3& world) const {
    const Vector3 d = Rotation().Inverse() * (world - Position());
    const Vector3 s = LossyScale();
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

bool Node::ComponentAlive(const Component* c) { return c->IsAlive(); }

// Takes ownership. The component knows its node and is in the list before the engine registers it,
// and it is registered before it is activated.
void Node::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->node = this;
    ++structureRevision;
    ++activationRevision;
    components.push_back(std::move(component));
    if (Engine::HasCurrent()) Engine::Current().RegisterComponent(raw);
    if (IsLive() && ActiveInHierarchy()) Engine::Current().ActivateComponent(raw);
}

void Node::DontDestroyOnLoad() {
    if (!Engine::HasCurrent()) return;
    Engine& eng = Engine::Current();
    // A scene holds whole trees by their roots, so a child first becomes a root, keeping its world
    // pose.
    if (parent) SetParent(nullptr, true);
    if (scene == eng.PersistentScene()) return;
    std::unique_ptr<Node> self = DetachFromParent();
    if (!self) return;
    ++structureRevision;  // moved to the other scene: later in node order
    eng.PersistentScene()->AddRoot(std::move(self));
    SetSceneRecursive(eng.PersistentScene());
}

// Only marks the node, its components and everything below as dead; nothing is freed or detached
// here.
void Node::MarkDeadRecursive() {
    ++structureRevision;
    ++activationRevision;
    MarkDead();
    for (auto& c : components) c->MarkDead();
    for (auto& child : children) child->MarkDeadRecursive();
}

void Node::RefreshActivation(bool wasActiveInHierarchy) {
    (void)wasActiveInHierarchy;
    if (!Engine::HasCurrent()) return;
    Engine::Current().RefreshSubtree(this);
}

}  // namespace engine
