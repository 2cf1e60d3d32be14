#pragma once
// A behaviour attached to a node. The engine calls the hooks below like the
// engine the game was designed for:
//
//   Awake        once, when the node is first live and active in hierarchy
//                (at once for a component added to such a node)
//   OnEnable     after Awake, and whenever component and node become active
//   Start        once, before the component's first Update
//   Update       once per frame while enabled and active in hierarchy
//   OnTrigger*   trigger contacts, during physics steps (see PhysicsWorld)
//   OnPointer*   press / release on a collider of this node or of the rigid
//                body this node carries (see Input)
//   OnApplicationPause(true/false)
//   OnDisable    whenever it stops being enabled and active in hierarchy
//   OnDestroy    at the end of the frame in which it (or its node) was destroyed
//
// A disabled component, or one on an inactive node, gets no Update, no
// contacts, no pointer events; its routines stop when its node is hidden.
// Delayed calls (Invoke) still fire on a disabled component, as they do in
// the engine the game was written against.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/RefView.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class OperationTable;

// What a trigger contact hands over: the other collider, its node and tag.
// Valid for the call it is handed to; take a Ref of what must be kept.
struct Contact {
    RefView<Collider> thisCollider;
    RefView<Collider> other;
    RefView<Node> otherNode;
    std::string otherTag;
    // otherTag as Node::InternTag gives it; -1 when the contact was made
    // without one (read the text then).
    int otherTagId = -1;
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node& GetNode() const { return *node; }
    Node* NodePtr() const { return node; }
    const std::string& Tag() const { return node->Tag(); }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, alive and on a node active in a live scene. Kept until
    // anything's activity changes (Node::ActivationRevision).
    bool IsActiveAndEnabled() const {
        const std::uint64_t revision = Node::ActivationRevision();
        if (activeRevision != revision) {
            activeCache = ComputeActiveAndEnabled();
            activeRevision = revision;
        }
        return activeCache;
    }

    template <class T>
    T* GetComponent() const { return node->GetComponent<T>(); }

    // The class name used by the snapshot and the runner's `call`.
    virtual const char* ClassName() const { return "Component"; }
    // Named operations for delayed calls and the runner (nullptr: none).
    virtual const OperationTable* Operations() const { return nullptr; }
    // Fields for the snapshot's `objects` section, keyed by ClassName(): only
    // single instances (managers) contribute; return false to contribute nothing.
    virtual bool Describe(nlohmann::ordered_json& out) const { (void)out; return false; }

    // Delayed calls by name, on the game clock.
    void Invoke(const std::string& operation, float seconds);
    void CancelInvoke(const std::string& operation);
    void CancelInvoke();
    bool IsInvoking(const std::string& operation) const;
    bool IsInvoking() const;

    // Timed routines; they stop when this component is destroyed or its node hidden.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Hooks. The engine learns which of Update and the contact hooks a
    // component leaves out from the first call of the empty default, and
    // then stops calling it (nothing observable changes: the default does
    // nothing). An override must not call these defaults.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { missingHooks |= kNoUpdate; }
    virtual void OnTriggerEnter(const Contact& contact) { (void)contact; missingHooks |= kNoTriggerEnter; }
    virtual void OnTriggerStay(const Contact& contact) { (void)contact; missingHooks |= kNoTriggerStay; }
    virtual void OnTriggerExit(const Contact& contact) { (void)contact; missingHooks |= kNoTriggerExit; }
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Hooks known to be left out (kNo* bits).
    static constexpr unsigned kNoUpdate = 1u;
    static constexpr unsigned kNoTriggerEnter = 2u;
    static constexpr unsigned kNoTriggerStay = 4u;
    static constexpr unsigned kNoTriggerExit = 8u;
    unsigned MissingHooks() const { return missingHooks; }
    // A component whose OnTriggerStay does nothing for contacts with other
    // tags may name the ones it acts on (Node::InternTag ids, at most
    // kMaxStayTags); the contact pass then skips the calls for the rest.
    // None named: every tag.
    static constexpr int kMaxStayTags = 6;
    void SetTriggerStayTags(std::initializer_list<int> tagIds);
    int StayTagCount() const { return stayTagCount; }
    const int* StayTags() const { return stayTags; }
    // Bumped by every SetTriggerStayTags, for callers that keep a copy.
    static std::uint64_t StayTagsRevision() { return stayTagsRevision; }
    bool HandlesTriggerStayFrom(int tagId) const {
        if (stayTagCount == 0) return true;
        for (int i = 0; i < stayTagCount; ++i) {
            if (stayTags[i] == tagId) return true;
        }
        return false;
    }

    // A component whose Update does nothing while some of its own flags are
    // all clear may name them (at most kMaxUpdateGates): the update pass
    // then calls Update only while one of them is set, read as the pass
    // reaches the component, so a flag set by an earlier Update of the same
    // frame has it run that frame. None named: every frame.
    static constexpr int kMaxUpdateGates = 6;
    void SetUpdateGates(std::initializer_list<const bool*> flags);
    bool UpdateGateOpen() const {
        if (updateGateCount == 0) return true;
        // The places no flag was named for read a shut gate, so every slot is
        // read without a count to test: the same answer in fewer steps.
        const bool* const* g = updateGates;
        return (*g[0] | *g[1] | *g[2] | *g[3] | *g[4] | *g[5]) != 0;
    }

    // A component whose Update, in its present state, only adds the frame's
    // game time x `rate` to `*value` (nothing when that is not above 0)
    // while the sum stays below `limit` may say so: the update pass then
    // makes that sum itself, with the same bits, and calls Update only on
    // the frame on which it would reach `limit`. `value` is a field of the
    // component; the component clears the arrangement (ClearUpdateSum)
    // before anything else it does in Update can happen.
    void SetUpdateSum(double* value, float rate, double limit) {
        updateSum = value;
        updateSumRate = rate;
        updateSumLimit = limit;
    }
    void ClearUpdateSum() { updateSum = nullptr; }
    bool HasUpdateSum() const { return updateSum != nullptr; }

private:
    friend class Node;
    friend class Engine;

    bool ComputeActiveAndEnabled() const;
    // What the per-frame passes read comes first, beside the object's own
    // alive flag and its class pointer: one cache line.
    bool enabled = true;
    bool awoken = false;
    mutable bool activeCache = false;
    unsigned missingHooks = 0;
    Node* node = nullptr;
    mutable std::uint64_t activeRevision = ~std::uint64_t{0};
    int stayTagCount = 0;
    int stayTags[kMaxStayTags] = {};
    static inline std::uint64_t stayTagsRevision = 0;
    int updateGateCount = 0;
    float updateSumRate = 0.0f;
    double* updateSum = nullptr;
    double updateSumLimit = 0.0;
    // Always kMaxUpdateGates flags: the unnamed ones are kShutGate.
    static inline const bool kShutGate = false;
    const bool* updateGates[kMaxUpdateGates] = {&kShutGate, &kShutGate, &kShutGate,
                                                &kShutGate, &kShutGate, &kShutGate};
    bool started = false;
    bool enabledState = false;  // OnEnable delivered and not yet balanced by OnDisable
    bool removing = false;      // in the engine's removal pass (ProcessDestruction)
    std::uint64_t registration = 0;  // Engine's creation order
};

// Free-standing forms, for code that reads like the original engine's API.
inline void Invoke(Component* target, const std::string& operation, float seconds) { target->Invoke(operation, seconds); }
inline void CancelInvoke(Component* target, const std::string& operation) { target->CancelInvoke(operation); }
inline bool IsInvoking(const Component* target, const std::string& operation) { return target->IsInvoking(operation); }

}  // namespace engine
