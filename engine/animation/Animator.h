#pragma once
// Plays an AnimatorController on its node, on the game clock.
//
// Guarantees:
// - Each Update first takes the pending triggers, in the order they were set:
//   a trigger with a transition enters that state (the current state too,
//   which restarts it); a trigger that no transition names is dropped without
//   effect. Either way no trigger outlives that Update, so a stray trigger
//   never fires a transition frames later. Triggers set while the animator is
//   disabled or its node hidden wait for its next Update; at time scale 0
//   they still switch the state, whose clip then waits at 0.
// - Then playback advances by the frame's game time x speed. Time scale 0,
//   a disabled animator or a hidden node hold it where it is (state and time
//   are kept, not reset).
// - Entering a state restarts its clip at 0. A looping clip wraps without
//   losing the remainder, so its events keep the clip's length as cadence
//   however the frames fall. A non-looping clip stops at its end and, when it
//   has an exit, enters that state with the time left over in the frame.
// - Every event whose time playback reaches is raised exactly once per pass
//   of the clip: also when a frame jumps over it, and once per loop when one
//   frame covers several loops. Events come out in playback order (ties in
//   authored order). An event at 0 is raised when the state's first frame of
//   playback begins.
// - Raising an event calls its operation, without arguments, on every live
//   component of this node whose Operations() table has it (enabled or not,
//   like delayed calls), in the node's component order. Animators themselves
//   are not receivers. An event nobody receives is logged once per animator
//   and operation name; play goes on. If a receiver changes the state (Play,
//   a new controller) or hides the node, the rest of that frame's playback is
//   dropped.
// - While a looping state only plays on towards its next event, the update
//   pass adds the frame's time itself (Component::SetUpdateSum): the same
//   sums, without the call.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

// What the snapshot and tests read of an animator.
struct AnimatorStatus {
    std::string state;           // empty without a controller
    float time = 0.0f;           // seconds into the current pass of the clip
    float normalizedTime = 0.0f; // completed loops + fraction of this one; at most 1 for a clip that does not loop

    nlohmann::ordered_json ToJson() const { return {{"state", state}, {"time", time}}; }
};

class Animator final : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    const char* ClassName() const override { return "Animator"; }
    // "SetTrigger"(name), "ResetTrigger"(name), "Play"(state).
    const OperationTable* Operations() const override;

    // Enters the controller's default state. A controller with authoring
    // faults is refused with one error per fault, and the current one kept.
    // nullptr removes the controller (the animator then does nothing).
    void SetController(std::shared_ptr<const AnimatorController> value);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }

    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    bool IsTriggerSet(const std::string& trigger) const;

    // Enters the state at once, clip at 0; an unknown name is an error and changes nothing.
    void Play(const std::string& stateName);

    // Multiplies the game time that playback advances by; >= 0 (else refused with an error).
    float Speed() const { return speed; }
    void SetSpeed(float value);

    const std::string& CurrentState() const;  // empty without a controller
    bool IsInState(const std::string& stateName) const { return state >= 0 && CurrentState() == stateName; }
    float StateTime() const;
    float NormalizedTime() const;
    AnimatorStatus Status() const;

    void Update() override;

private:
    // One frame: the pending triggers, then the frame's playback.
    void Playback();
    // Hands the frame's sum to the update pass while that is all a frame
    // does (Component::SetUpdateSum), or takes it back.
    void Rearm();
    void ApplyTriggers();
    void Advance(double seconds);
    // False when a receiver moved playback elsewhere (new state or hidden node).
    bool RaiseEvents(const AnimatorState& s, double from, double to);
    // After a pass of RaiseEvents up to `to` that ran to its end: the
    // earliest time at which one of the state's events can be raised again.
    void NoteNextEvent(const AnimatorState& s, double to);
    void Raise(const AnimatorState& s, const std::string& operation);
    void Enter(int index);
    std::string Who() const;

    std::shared_ptr<const AnimatorController> controller;
    int state = -1;
    double played = 0.0;  // clip seconds since the state was entered (not wrapped)
    bool atEntry = false; // no playback yet since the state was entered
    std::uint64_t entries = 0;
    // No event is raised before `nextEventAt` while `entries` equals `nextEventEntry`.
    std::uint64_t nextEventEntry = ~std::uint64_t{0};
    double nextEventAt = 0.0;
    std::vector<int> eventOrder;  // the state's events by time, ties in authored order
    std::vector<std::string> pendingTriggers;
    std::vector<std::string> takenTriggers;  // ApplyTriggers' working list, empty between calls
    std::set<std::string> reportedMissing;
    float speed = 1.0f;
};

}  // namespace engine
