/*
 * Holds the tweens and steps them once per Update(). Tweens added while an update runs wait in
 * `created` and join `tweens` after the loop, so their first step comes with the next update.
 * Killing only marks a state as dead; the sweep at the end of Update() removes it from the list.
 */
#include "engine/tween/TweenSystem.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

Tween TweenSystem::Add(Object* owner, std::function<Vector3()> get, std::function<void(const Vector3&)> set,
                       const Vector3& to, float duration) {
    ENGINE_FAIL_COND_V_MSG(owner == nullptr || !owner->IsAlive(), Tween{}, "Tween: target is missing or destroyed");
    // The negated comparison rejects NaN, and isfinite rejects infinity.
    if (!(duration >= 0.0f) || !std::isfinite(duration)) {
        Log::Warning("Tween: invalid duration " + std::to_string(duration) + " treated as 0");
        duration = 0.0f;
    }
    auto state = std::make_shared<TweenState>();
    state->owner = Ref<Object>(owner);
    state->get = std::move(get);
    state->set = std::move(set);
    state->to = to;
    state->duration = duration;
    (updating ? created : tweens).push_back(state);
    return Tween(state);
}

void TweenSystem::Update(float gameDelta, float unscaledDelta) {
    updating = true;
    // Index loop: callbacks may create tweens (they go to `created`) or kill some.
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        TweenState& t = *tweens[i];
        if (!t.alive) continue;
        // The target is gone, so the tween ends without its callback.
        if (!t.owner) {
            t.alive = false;
            t.onComplete = nullptr;
            continue;
        }
        t.Advance(t.unscaled ? unscaledDelta : gameDelta);
    }
    updating = false;
    std::erase_if(tweens, [](const std::shared_ptr<TweenState>& t) { return !t->Active(); });
    for (auto& t : created) tweens.push_back(std::move(t));
    created.clear();
}

int TweenSystem::KillAll(const Object* owner, bool complete) {
    int count = 0;
    for (auto* list : {&tweens, &created}) {
        // Copy: a completion callback may start new tweens.
        const auto snapshot = *list;
        for (const auto& t : snapshot) {
            // Checked again for each entry, because an earlier completion callback may have killed
            // this one.
            if (!t->Active() || t->owner.Get() != owner) continue;
            Tween(t).Kill(complete);
            ++count;
        }
    }
    return count;
}

void TweenSystem::KillAll() {
    for (auto& t : tweens) {
        // Handles may outlive the lists, so each state must be marked dead, not just dropped.
        t->alive = false;
        t->onComplete = nullptr;
    }
    for (auto& t : created) {
        t->alive = false;
        t->onComplete = nullptr;
    }
    // During an update the loop still uses the current entry's state, so the list must stay; the
    // dead entries are skipped and then swept.
    if (!updating) tweens.clear();
    created.clear();
}

int TweenSystem::ActiveCount() const {
    int count = 0;
    for (const auto& t : tweens) count += t->Active() ? 1 : 0;
    for (const auto& t : created) count += t->Active() ? 1 : 0;
    return count;
}

}  // namespace engine
