/*
 * Looks up states and transitions by name and checks a controller's authored data for faults. Both
 * lookups scan in authored order and the first match wins. Problems collects every fault instead
 * of stopping at the first, using FindState to test each name that refers to a state.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <set>

namespace engine {

int AnimatorController::FindState(const std::string& stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

const AnimatorTransition* AnimatorController::FindTransition(const std::string& trigger) const {
    for (const auto& t : transitions) {
        if (t.trigger == trigger) return &t;
    }
    return nullptr;
}

std::vector<std::string> AnimatorController::Problems() const {
    std::vector<std::string> problems;
    const std::string where = "controller '" + name + "': ";
    if (states.empty()) problems.push_back(where + "has no states");
    // An empty default is skipped because it stands for the first state.
    if (!defaultState.empty() && FindState(defaultState) < 0) {
        problems.push_back(where + "default state '" + defaultState + "' does not exist");
    }
    std::set<std::string> seen;
    for (const auto& s : states) {
        const std::string state = where + "state '" + s.name + "' ";
        // insert reports false for a name already seen, so three states sharing a name give two
        // lines.
        if (!seen.insert(s.name).second) problems.push_back(state + "is defined twice");
        // The negated form also rejects NaN.
        if (!(s.clip.length > 0.0f) || !std::isfinite(s.clip.length)) {
            problems.push_back(state + "has a clip length that is not a positive number");
        }
        for (const auto& e : s.clip.events) {
            // Both ends count as inside: with length 0.8, an event at 0.8 passes and one at 0.9 is
            // reported. A NaN time fails the comparison and is reported too.
            if (!(e.time >= 0.0f && e.time <= s.clip.length)) {
                problems.push_back(state + "has event '" + e.operation + "' outside its clip");
            }
            if (e.operation.empty()) problems.push_back(state + "has an event without an operation");
        }
        if (!s.exitTo.empty()) {
            if (s.clip.loop) problems.push_back(state + "loops, so its exit to '" + s.exitTo + "' never happens");
            if (FindState(s.exitTo) < 0) problems.push_back(state + "exits to unknown state '" + s.exitTo + "'");
        }
    }
    for (const auto& t : transitions) {
        if (FindState(t.to) < 0) {
            problems.push_back(where + "trigger '" + t.trigger + "' leads to unknown state '" + t.to + "'");
        }
    }
    return problems;
}

}  // namespace engine
