#pragma once
// A scene node: a named, tagged object with a transform, ordered children and
// components. Nodes live in a scene (or in the persistent scene); a node that
// is not yet attached to a live scene (while a template or scene builder is
// filling it in) is "staged": its components wake up when it goes live.
//
// Transform: position, rotation and scale are stored local to the parent.
// World values are derived on demand and cached: a change of a node's local
// values (or its parent) marks its subtree stale, and the next read
// recomputes from the nearest fresh ancestor with exactly the arithmetic of
// a walk from the root, so cached and walked values are the same bits.
// Writing a value identical to the stored one (bit for bit) marks nothing.
// "Active in hierarchy" is kept up to date when activity or parents change.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CountedField.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class Component;
class Scene;

// Writes to any node's `layer`, anywhere.
inline std::uint64_t nodeLayerWrites = 0;

class Node final : public Object {
public:
    ~Node() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value);
    bool CompareTag(const std::string& value) const { return tag == value; }
    // The tag as a small number: equal tags, equal ids, for the life of the process.
    int TagId() const { return tagId; }
    static int InternTag(const std::string& value);
    static const std::string& TagName(int id);
    // Changes whenever a component is added or destroyed or a node is
    // destroyed or moved to another parent, to another place among its
    // siblings or to the other scene, anywhere: what caches of "which
    // components does this node or its ancestors carry" (and in what node
    // order) compare.
    static std::uint64_t StructureRevision() { return structureRevision; }
    // Bumped by every SetTag.
    static std::uint64_t TagRevision() { return tagRevision; }
    // Changes whenever a component or node may have started or stopped being
    // active and enabled anywhere (enabled, shown, hidden, woken, destroyed,
    // moved, its scene gone live): what caches of IsActiveAndEnabled compare.
    static std::uint64_t ActivationRevision() { return activationRevision; }
    // Changes whenever a node's kept world placement is dropped (it or an
    // ancestor moved, turned, scaled or changed parents), anywhere. While it
    // stands, every node whose placement was read since keeps its WorldStamp.
    static std::uint64_t TransformRevision() { return transformRevision; }
    // Changes whenever any node's local placement is written or a node is
    // made or changes parents, anywhere, whether or not a world placement
    // was kept: what caches of ChainStamp compare.
    static std::uint64_t PlacementRevision() { return nextPlacementStamp; }

    // Activity. Hiding a node disables its components (OnDisable) and, through
    // them, per-frame calls, contacts, pointer events and routines.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    // Hierarchy.
    Node* Parent() const { return parent; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Node* GetChild(int index) const;  // nullptr when out of range
    Node* FindChild(const std::string& childName) const;  // direct children only
    int SiblingIndex() const;
    void SetAsLastSibling();
    void SetSiblingIndex(int index);
    // Moves the node under `newParent` (nullptr: a root of its scene). With
    // worldPositionStays the world placement is kept, otherwise the local one.
    void SetParent(Node* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Node* ancestor) const;
    Scene* OwnerScene() const { return scene; }
    bool IsLive() const;  // attached to a live scene

    // Transform, local.
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vector3& v) { AssignLocal(localPosition, v); }
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quaternion& q) { AssignLocal(localRotation, q.Normalized()); }
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { AssignLocal(localRotation, Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& v) { AssignLocal(localScale, v); }

    // Transform, world.
    Vector3 Position() const { EnsureWorld(); return worldPosition; }
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const { EnsureWorld(); return worldRotation; }
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LossyScale() const { EnsureWorld(); return worldScale; }
    // Changes whenever the world placement may have changed (a new value
    // after every recomputation); equal stamps mean an unchanged placement.
    std::uint64_t WorldStamp() const { EnsureWorld(); return worldStamp; }
    // The same question without computing the placement: a number never
    // given twice, new whenever this node or an ancestor had its local
    // placement written or changed parents (the largest of the chain's
    // placement stamps, read in one walk to the root). For readers of a
    // placement of their own making (physics poses) that skip the work
    // while nothing in the chain moved.
    std::uint64_t ChainStamp() const {
        std::uint64_t stamp = placementStamp;
        for (const Node* n = parent; n; n = n->parent) stamp = n->placementStamp > stamp ? n->placementStamp : stamp;
        return stamp;
    }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    // Turns the node so that its forward axis points at `worldPoint`.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Node& target) { LookAt(target.Position()); }
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }

    // Components, in the order they were added.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && ComponentAlive(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && ComponentAlive(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth-first over this node and its descendants, inactive ones included.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children) {
            if (!child->IsAlive()) continue;
            if (T* t = child->GetComponentInChildren<T>()) return t;
        }
        return nullptr;
    }
    // The component on this node or the nearest ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent) {
            if (T* t = n->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children; }

    // Survives scene loads (only for a root node; a child is detached first).
    void DontDestroyOnLoad();

    // Fields are public in spirit but kept behind accessors for the transform cache;
    // the renderer reads the rest directly.
    CountedField<int, nodeLayerWrites> layer = 0;  // 0..31, used by colliders that do not set their own
    // Changes whenever any node's `layer` is written.
    static std::uint64_t LayerRevision() { return nodeLayerWrites; }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    friend class Template;
    explicit Node(std::string nodeName);

    void AttachComponent(std::unique_ptr<Component> component);
    static bool ComponentAlive(const Component* c);
    std::unique_ptr<Node> DetachFromParent();
    void SetSceneRecursive(Scene* newScene);
    void MarkDeadRecursive();
    // Called when active-in-hierarchy or liveness may have changed for this subtree.
    void RefreshActivation(bool wasActiveInHierarchy);
    // After `parent` changed: the subtree's world cache and activity follow.
    void ParentChanged();
    void UpdateActiveInHierarchy();
    void InvalidateWorld();
    void EnsureWorld() const {
        if (!worldValid) ComputeWorld();
    }
    void ComputeWorld() const;
    template <class T>
    void AssignLocal(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        placementStamp = ++nextPlacementStamp;
        InvalidateWorld();
    }

    // What the per-frame checks read (liveness, activity, a fresh world
    // cache) comes first, beside the object's own alive flag: one cache line.
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool removing = false;  // in the engine's removal pass
    mutable bool worldValid = false;
    Node* parent = nullptr;
    Scene* scene = nullptr;
    std::string name;
    std::string tag = "Untagged";
    int tagId = 0;  // InternTag("Untagged")
    static inline std::uint64_t structureRevision = 0;
    static inline std::uint64_t tagRevision = 0;
    static inline std::uint64_t activationRevision = 0;
    static inline std::uint64_t transformRevision = 0;
    static inline std::uint64_t nextPlacementStamp = 0;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
    mutable Vector3 worldPosition;
    mutable Quaternion worldRotation;
    mutable Vector3 worldScale = Vector3::One();
    mutable std::uint64_t worldStamp = 0;
    // New (from nextPlacementStamp) at every local placement write and parent change.
    std::uint64_t placementStamp = ++nextPlacementStamp;
    // The last LookAt: what it computed the local rotation from, and the result
    // (units look at their opponent every frame; mostly neither has moved).
    struct LookMemo {
        Vector3 direction;
        Vector3 up;
        Quaternion parentRotation;
        Quaternion local;
        bool hasParent = false;
    };
    std::unique_ptr<LookMemo> lookMemo;
};

}  // namespace engine
