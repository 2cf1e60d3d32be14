#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/OperationTable.h"
#include "engine/core/Time.h"

namespace engine {

Animator::Animator(std::shared_ptr<const AnimatorController> value) { SetController(std::move(value)); }

namespace {
// Registered by class name so that scripts can be checked before an instance exists.
const OperationTable& AnimatorOperations() {
    static const OperationTable table = OperationTable::For<Animator>()
                                            .Add("SetTrigger", &Animator::SetTrigger)
                                            .Add("ResetTrigger", &Animator::ResetTrigger)
                                            .Add("Play", &Animator::Play);
    return table;
}
const OperationTable::Registration kAnimatorOperations("Animator", &AnimatorOperations);
}  // namespace

const OperationTable* Animator::Operations() const { return &AnimatorOperations(); }

namespace {
// The verdict of AnimatorController::Problems for the controllers set
// lately, kept while the controller is the same live object with the same
// contents: a rag doll or an arrow sets a shared controller each time it is
// made, and comparing the contents costs a fraction of checking them again.
// A controller that died (its address may be reused) or whose contents were
// written since (through a pointer that was not const) is checked anew.
// One list per thread: engines on other threads (tests) keep their own.
class ControllerVerdicts {
public:
    const std::vector<std::string>& ProblemsOf(const std::shared_ptr<const AnimatorController>& controller) {
        for (Kept& k : kept) {
            if (k.controller.expired() || k.address != controller.get()) continue;
            // The same address alive under another owner is another controller.
            if (k.controller.owner_before(controller) || controller.owner_before(k.controller)) continue;
            if (!(k.seen == *controller)) {
                k.seen = *controller;
                k.problems = controller->Problems();
            }
            return k.problems;
        }
        std::erase_if(kept, [](const Kept& k) { return k.controller.expired(); });
        if (kept.size() >= kKept) kept.erase(kept.begin());
        kept.push_back({controller, controller.get(), *controller, controller->Problems()});
        return kept.back().problems;
    }

private:
    static constexpr std::size_t kKept = 16;
    struct Kept {
        std::weak_ptr<const AnimatorController> controller;
        const AnimatorController* address = nullptr;
        AnimatorController seen;
        std::vector<std::string> problems;
    };
    std::vector<Kept> kept;
};

const std::vector<std::string>& ProblemsOf(const std::shared_ptr<const AnimatorController>& controller) {
    thread_local ControllerVerdicts verdicts;
    return verdicts.ProblemsOf(controller);
}
}  // namespace

std::string Animator::Who() const {
    std::string who = "Animator";
    if (NodePtr()) who += " on '" + GetNode().Name() + "'";
    if (controller) who += " (controller '" + controller->name + "')";
    return who;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    if (value) {
        if (const auto& verdict = ProblemsOf(value); !verdict.empty()) {
            const std::vector<std::string> problems = verdict;  // the log may run code that sets controllers
            for (const auto& p : problems) Log::Error(Who() + ": refused " + p);
            return;
        }
    }
    controller = std::move(value);
    ClearUpdateSum();
    ++entries;  // playback in progress belongs to the old controller
    pendingTriggers.clear();
    reportedMissing.clear();
    state = -1;
    if (!controller) return;
    const int start = controller->defaultState.empty() ? 0 : controller->FindState(controller->defaultState);
    Enter(start);
}

void Animator::SetTrigger(const std::string& trigger) {
    ENGINE_FAIL_COND_MSG(!controller, Who() + ": SetTrigger('" + trigger + "') without a controller");
    if (!IsTriggerSet(trigger)) pendingTriggers.push_back(trigger);
    Rearm();
}

void Animator::ResetTrigger(const std::string& trigger) {
    std::erase(pendingTriggers, trigger);
    Rearm();
}

bool Animator::IsTriggerSet(const std::string& trigger) const {
    return std::find(pendingTriggers.begin(), pendingTriggers.end(), trigger) != pendingTriggers.end();
}

void Animator::Play(const std::string& stateName) {
    ENGINE_FAIL_COND_MSG(!controller, Who() + ": Play('" + stateName + "') without a controller");
    const int index = controller->FindState(stateName);
    ENGINE_FAIL_COND_MSG(index < 0, Who() + ": Play of unknown state '" + stateName + "'");
    Enter(index);
}

void Animator::SetSpeed(float value) {
    ENGINE_FAIL_COND_MSG(!(value >= 0.0f) || !std::isfinite(value),
                         Who() + ": speed must be a number >= 0, got " + std::to_string(value));
    speed = value;
    Rearm();
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return state >= 0 ? controller->states[state].name : none;
}

float Animator::StateTime() const {
    if (state < 0) return 0.0f;
    const AnimationClip& clip = controller->states[state].clip;
    return static_cast<float>(clip.loop ? std::fmod(played, static_cast<double>(clip.length)) : played);
}

float Animator::NormalizedTime() const {
    if (state < 0) return 0.0f;
    return static_cast<float>(played / controller->states[state].clip.length);
}

AnimatorStatus Animator::Status() const { return {CurrentState(), StateTime(), NormalizedTime()}; }

void Animator::Update() {
    Playback();
    Rearm();
}

void Animator::Rearm() {
    // In a looping state, entered and played, with no trigger pending and
    // the next event known (or none at all), Update only adds the frame's
    // time until that event: the update pass may make the sum itself.
    if (controller && state >= 0 && pendingTriggers.empty() && !atEntry && controller->states[state].clip.loop) {
        if (eventOrder.empty()) {
            SetUpdateSum(&played, speed, std::numeric_limits<double>::infinity());
            return;
        }
        if (nextEventEntry == entries) {
            SetUpdateSum(&played, speed, nextEventAt);
            return;
        }
    }
    ClearUpdateSum();
}

void Animator::Playback() {
    if (!controller) return;
    if (!pendingTriggers.empty()) ApplyTriggers();
    const double seconds = static_cast<double>(Time::DeltaTime()) * speed;
    if (!(seconds > 0.0) || state < 0) return;
    // A looping state with no event due before the frame's end only moves
    // on: what Advance does then, without its walk.
    const AnimatorState& s = controller->states[state];
    if (s.clip.loop) {
        const double to = played + seconds;
        if (eventOrder.empty() || (nextEventEntry == entries && to < nextEventAt)) {
            played = to;
            atEntry = false;
            return;
        }
    }
    Advance(seconds);
}

void Animator::ApplyTriggers() {
    // Taken out first: a transition's receivers never run here, but a later
    // SetTrigger from anywhere belongs to the next frame all the same.
    // Nothing here runs game code, so one spare list serves (both keep their room).
    if (pendingTriggers.empty()) return;
    takenTriggers.swap(pendingTriggers);
    for (const auto& trigger : takenTriggers) {
        if (const AnimatorTransition* t = controller->FindTransition(trigger)) Enter(controller->FindState(t->to));
    }
    takenTriggers.clear();
}

void Animator::Enter(int index) {
    state = index;
    played = 0.0;
    atEntry = true;
    ClearUpdateSum();
    ++entries;
    const auto& events = controller->states[index].clip.events;
    eventOrder.resize(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) eventOrder[i] = static_cast<int>(i);
    std::stable_sort(eventOrder.begin(), eventOrder.end(),
                     [&](int a, int b) { return events[a].time < events[b].time; });
}

void Animator::Advance(double seconds) {
    // Receivers may replace the controller, but only inside RaiseEvents, which
    // keeps the one being played alive while they run and then reports the
    // change: past a true result `controller` is still the one played here.
    const AnimatorController* playing = controller.get();
    std::size_t exits = 0;
    while (seconds > 0.0 && state >= 0) {
        const AnimatorState& s = playing->states[state];
        const double length = s.clip.length;
        const double from = played;
        double to = from + seconds;
        seconds = 0.0;
        bool ended = false;
        if (!s.clip.loop) {
            if (from >= length) return;  // holding the last frame
            if (to >= length) {
                seconds = to - length;
                to = length;
                ended = true;
            }
        }
        if (!RaiseEvents(s, from, to)) return;
        played = to;
        atEntry = false;
        // A cycle of exits between short clips must not spin; the rest of the frame is dropped.
        if (!ended || s.exitTo.empty() || ++exits > playing->states.size()) return;
        Enter(playing->FindState(s.exitTo));
    }
}

bool Animator::RaiseEvents(const AnimatorState& s, double from, double to) {
    if (eventOrder.empty()) return true;
    // Nothing of this state is due before `nextEventAt` (see NoteNextEvent).
    if (nextEventEntry == entries && to < nextEventAt) return true;
    const double length = s.clip.length;
    const auto& events = s.clip.events;
    // Pass k of a looping clip puts event e at k * length + e.time.
    const long long firstPass = s.clip.loop ? static_cast<long long>(std::floor(from / length)) : 0;
    const long long lastPass = s.clip.loop ? static_cast<long long>(std::floor(to / length)) : 0;
    const std::uint64_t entry = entries;
    for (long long pass = firstPass; pass <= lastPass; ++pass) {
        for (int index : eventOrder) {
            const AnimationEvent& e = events[index];
            const double at = static_cast<double>(pass) * length + e.time;
            // (from, to], and [from, to] on the state's first frame so that an event at 0 is not lost.
            if (at > to || at < from || (at == from && !atEntry)) continue;
            played = at;
            const auto keep = controller;  // `s` and `e` live in it
            Raise(s, e.operation);
            if (entries != entry || !IsActiveAndEnabled()) return false;
        }
    }
    NoteNextEvent(s, to);
    return true;
}

void Animator::NoteNextEvent(const AnimatorState& s, double to) {
    // The next call of RaiseEvents in this state starts at `to` or later and
    // raises an event only at a time above `to` in pass floor(to / length) or
    // later. An event's time in pass k (the same sum as there) does not fall
    // as k grows, so its first pass past `to` gives its earliest; the
    // smallest of those bounds every event the next calls can raise. Times
    // it cannot bound this way (not numbers, far outside the clip) leave the
    // bound off, and every call looks at every event.
    nextEventEntry = ~std::uint64_t{0};
    const double length = s.clip.length;
    const auto& events = s.clip.events;
    long long pass = 0;
    if (s.clip.loop) {
        if (!(length > 0.0) || !(to / length < 1e15)) return;
        pass = static_cast<long long>(std::floor(to / length));
    }
    double next = std::numeric_limits<double>::infinity();
    for (int index : eventOrder) {
        const double time = events[index].time;
        if (std::isnan(time)) return;
        bool found = false;
        for (long long k = pass; k < pass + (s.clip.loop ? 3 : 1); ++k) {
            const double at = static_cast<double>(k) * length + time;
            if (at > to) {
                next = std::min(next, at);
                found = true;
                break;
            }
        }
        // A clip that does not loop raises each event once: one at or before `to` is done.
        if (!found && s.clip.loop) return;
    }
    nextEventAt = next;
    nextEventEntry = entries;
}

void Animator::Raise(const AnimatorState& s, const std::string& operation) {
    std::vector<Ref<Component>> receivers;
    for (const auto& owned : GetNode().Components()) {
        Component* c = owned.get();
        if (!c->IsAlive() || dynamic_cast<Animator*>(c)) continue;
        const OperationTable* table = c->Operations();
        if (table && table->Has(operation)) receivers.emplace_back(c);
    }
    if (receivers.empty()) {
        if (reportedMissing.insert(operation).second) {
            Log::Error(Who() + ": event '" + operation + "' of state '" + s.name + "' (clip '" + s.clip.name +
                       "') has no receiver on this node");
        }
        return;
    }
    for (const auto& receiver : receivers) {
        Component* c = receiver.Get();
        if (!c) continue;  // destroyed by an earlier receiver
        try {
            c->Operations()->Call(*c, operation);
        } catch (const std::exception& ex) {
            Log::Error(Who() + ": event " + c->ClassName() + "." + operation + " failed: " + ex.what());
        }
    }
}

}  // namespace engine
