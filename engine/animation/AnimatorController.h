#pragma once
// Authored animation data: the states of a controller, their clips with
// timed events, the trigger transitions and the default state. Plain data,
// shared read-only between every Animator that plays it:
//
//   auto archer = std::make_shared<const AnimatorController>(AnimatorController{
//       .name = "Archer",
//       .states = {{.name = "Idle", .clip = {.name = "idle", .length = 1.0f, .loop = true}},
//                  {.name = "Attack1",
//                   .clip = {.name = "shoot", .length = 0.8f, .loop = true,
//                            .events = {{.time = 0.5f, .operation = "ArrowLaunch"}}}}},
//       .transitions = {{.trigger = "Idle", .to = "Idle"}, {.trigger = "Attack1", .to = "Attack1"}},
//       .defaultState = "Idle"});
//
// Every transition is taken from any state, the current one included (which
// restarts it).
#include <string>
#include <vector>

namespace engine {

// Calls `operation` on the animated node's components when playback reaches
// `time` (seconds into the clip, 0..length).
struct AnimationEvent {
    float time = 0.0f;
    std::string operation;

    bool operator==(const AnimationEvent&) const = default;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds, > 0
    bool loop = false;
    std::vector<AnimationEvent> events;

    bool operator==(const AnimationClip&) const = default;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    // A non-looping clip that ends moves on to this state; empty: it holds its last frame.
    std::string exitTo;

    bool operator==(const AnimatorState&) const = default;
};

struct AnimatorTransition {
    std::string trigger;
    std::string to;

    bool operator==(const AnimatorTransition&) const = default;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    // Index into `states`, or -1.
    int FindState(const std::string& stateName) const;
    // The first transition taken by `trigger`, or nullptr.
    const AnimatorTransition* FindTransition(const std::string& trigger) const;
    // One line per authoring fault (unknown state names, duplicate states,
    // clip lengths that are not positive, events outside their clip, exits on
    // looping clips); empty when the controller can be played.
    std::vector<std::string> Problems() const;

    // Field by field (a NaN length or time never equals itself).
    bool operator==(const AnimatorController&) const = default;
};

}  // namespace engine
