/*
 * Builds two archer controllers as plain data: states with clips, triggers and the state to start
 * in. Build assembles the full one from a few fixed states and the attack table, then derives the
 * transitions from the finished state list. Each public function makes its controller on the first
 * call and hands out the same shared, read-only object afterwards.
 */
#include "content/ArcherAnimations.h"

namespace content {
namespace {

// Seconds per shot and the moment of release within the clip (the draw
// takes about two thirds of the clip). Higher levels draw faster.
struct AttackClip {
    const char* state;
    const char* clip;
    float length;
    // Measured from the clip's start, so keep it below length: 1.2 of 1.8 seconds in the first
    // row.
    float launchAt;
};
constexpr AttackClip kAttacks[] = {
    {"Attack1", "shoot_light", 1.8f, 1.2f},
    {"Attack2", "shoot_steady", 1.7f, 1.1f},
    {"Attack3", "shoot_quick", 1.6f, 1.05f},
    {"Attack", "shoot_master", 1.5f, 1.0f},
};

engine::AnimatorController Build() {
    engine::AnimatorController c;
    c.name = "Archer";
    c.states.push_back({.name = "Idle", .clip = {.name = "idle", .length = 2.0f, .loop = true}});
    c.states.push_back({.name = "Hold", .clip = {.name = "held_up", .length = 0.6f, .loop = true}});
    for (const AttackClip& a : kAttacks) {
        c.states.push_back({.name = a.state,
                            .clip = {.name = a.clip, .length = a.length, .loop = true,
                                     .events = {{.time = a.launchAt, .operation = "ArrowLaunch"}}}});
    }
    c.states.push_back({.name = "Victory", .clip = {.name = "cheer", .length = 1.5f, .loop = true}});
    c.states.push_back({.name = "Die", .clip = {.name = "fall", .length = 0.8f, .loop = false}});
    // Must follow the last state added: a state pushed after this loop would get no trigger.
    for (const engine::AnimatorState& s : c.states) c.transitions.push_back({.trigger = s.name, .to = s.name});
    c.defaultState = "Idle";
    return c;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> ArcherAnimations() {
    static const std::shared_ptr<const engine::AnimatorController> controller =
        std::make_shared<const engine::AnimatorController>(Build());
    return controller;
}

std::shared_ptr<const engine::AnimatorController> ArcherFallAnimations() {
    // The 0.8 second fall is also written in Build; change both to keep the two deaths alike.
    static const std::shared_ptr<const engine::AnimatorController> controller =
        std::make_shared<const engine::AnimatorController>(engine::AnimatorController{
            .name = "ArcherFall",
            .states = {{.name = "Die", .clip = {.name = "fall", .length = 0.8f, .loop = false}}},
            .transitions = {},
            .defaultState = "Die"});
    return controller;
}

}  // namespace content
