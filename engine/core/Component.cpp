/*
 * Holds a component's settings and passes its timed calls and routines to the current Engine's
 * schedulers, with the component itself as the owner. Changes to the enabled flag are pushed to
 * the engine, while tags and gates are stored here in fixed arrays.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/OperationTable.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

Component::~Component() = default;

void Component::SetTriggerStayTags(std::initializer_list<int> tagIds) {
    // Raised before the size check, so the revision also changes when the list is refused and the
    // count falls back to 0.
    ++stayTagsRevision;
    stayTagCount = 0;
    if (tagIds.size() > static_cast<std::size_t>(kMaxStayTags)) {
        Log::Error("Component::SetTriggerStayTags: more than " + std::to_string(kMaxStayTags) +
                   " tags; every stay is delivered");
        return;
    }
    for (int id : tagIds) stayTags[stayTagCount++] = id;
}

// Stores the pointers, not the values, so each flag must outlive its use here. Slots beyond the
// count point at kShutGate, and a refused list leaves a count of 0.
void Component::SetUpdateGates(std::initializer_list<const bool*> flags) {
    updateGateCount = 0;
    for (const bool*& gate : updateGates) gate = &kShutGate;
    if (flags.size() > static_cast<std::size_t>(kMaxUpdateGates)) {
        Log::Error("Component::SetUpdateGates: more than " + std::to_string(kMaxUpdateGates) +
                   " flags; Update runs every frame");
        return;
    }
    for (const bool* flag : flags) {
        if (!flag) {
            Log::Error("Component::SetUpdateGates: a null flag; Update runs every frame");
            // Undoes the gates already stored from this list, so a null in third place does not
            // leave the first two in force.
            updateGateCount = 0;
            for (const bool*& gate : updateGates) gate = &kShutGate;
            return;
        }
        updateGates[updateGateCount++] = flag;
    }
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // The new value is in place before the revision moves and before the engine refreshes this
    // component, so both reflect it.
    ++Node::activationRevision;
    if (Engine::HasCurrent() && node && node->IsLive()) Engine::Current().RefreshComponent(this);
}

bool Component::ComputeActiveAndEnabled() const {
    return IsAlive() && enabled && awoken && node && node->IsLive() && node->ActiveInHierarchy();
}

void Component::Invoke(const std::string& operation, float seconds) {
    const OperationTable* table = Operations();
    if (!table || !table->Has(operation)) {
        Log::Error(std::string("Trying to Invoke method: ") + ClassName() + "." + operation + " couldn't be called.");
        return;
    }
    // The delay becomes an absolute time: 2.5 s asked for at 10 is due at 12.5.
    Engine::Current().Invokes().Schedule(this, operation, Engine::Current().TimeNow().time + seconds);
}

void Component::CancelInvoke(const std::string& operation) { Engine::Current().Invokes().Cancel(this, operation); }
void Component::CancelInvoke() { Engine::Current().Invokes().Cancel(this); }
bool Component::IsInvoking(const std::string& operation) const {
    return Engine::Current().Invokes().IsPending(this, operation);
}
bool Component::IsInvoking() const { return Engine::Current().Invokes().IsPending(this); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // The second half lets a disabled component start a routine, provided that it is alive and its
    // node is live and active in the hierarchy. Otherwise the caller gets an empty handle.
    if (!IsActiveAndEnabled() && !(IsAlive() && node && node->IsLive() && node->ActiveInHierarchy())) {
        Log::Error(std::string("Coroutine couldn't be started because the game object of ") + ClassName() +
                   " is inactive!");
        return {};
    }
    return Engine::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { Engine::Current().Routines().Stop(handle); }
void Component::StopAllRoutines() { Engine::Current().Routines().StopAll(this); }

}  // namespace engine
