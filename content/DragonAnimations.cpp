/*
 * Describes the dragon's states, clips and triggers as one controller. It is built on the first
 * call and returned as the same shared object from then on. Four clips loop and the death clip
 * does not.
 */
#include "content/DragonAnimations.h"

namespace content {

std::shared_ptr<const engine::AnimatorController> DragonAnimations() {
    // Being const, the shared controller cannot be altered through one dragon for the others. A
    // new state also needs its own row in the transitions, which are listed by hand here.
    static const std::shared_ptr<const engine::AnimatorController> controller =
        std::make_shared<const engine::AnimatorController>(engine::AnimatorController{
            .name = "Dragon",
            .states = {{.name = "Idle", .clip = {.name = "dragon_idle", .length = 1.6f, .loop = true}},
                       {.name = "Run", .clip = {.name = "dragon_run", .length = 0.5f, .loop = true}},
                       {.name = "Attack", .clip = {.name = "dragon_bite", .length = kDragonBiteSeconds, .loop = true}},
                       {.name = "Victory", .clip = {.name = "dragon_victory", .length = 1.0f, .loop = true}},
                       // The fall holds its last frame: a rag-doll never gets up.
                       {.name = "Die", .clip = {.name = "dragon_die", .length = 0.9f, .loop = false}}},
            .transitions = {{.trigger = "Idle", .to = "Idle"},
                            {.trigger = "Run", .to = "Run"},
                            {.trigger = "Attack", .to = "Attack"},
                            {.trigger = "Victory", .to = "Victory"},
                            {.trigger = "Die", .to = "Die"}},
            .defaultState = "Idle"});
    return controller;
}

}  // namespace content
