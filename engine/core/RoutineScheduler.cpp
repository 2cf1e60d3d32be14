/*
 * Owns the coroutine frames of started routines and resumes each when its wait is over. Start()
 * takes the frame from the Routine and runs it to its first wait; RunDue() then checks the stored
 * waits once per frame. Ending a routine has two stages: the entry is marked stopped, and
 * Collect() later removes it and destroys its frame. runningId is nonzero while a routine
 * executes, which holds back collection from calls made inside it.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

double RoutineGameClock() { return Engine::Current().TimeNow().time; }
double RoutineRealClock() { return Engine::Current().TimeNow().unscaledTime; }

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries) {
        if (e.handle) e.handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return {};
    // Ids count up from 1, so 0 is left to mean no routine, as in the empty handle returned above.
    const std::uint64_t id = nextId++;
    entries.push_back({id, Ref<Component>(owner), owner, handle, -1});
    const std::int64_t frame = Engine::Current().TimeNow().frameCount;
    // Like the engine the game was written for, a routine runs at once up to its first wait.
    auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    if (!Resume(*it, frame)) {
        // The first run may itself start routines and reallocate the list, so the old iterator
        // can't be reused.
        it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
        it->stopped = true;
        if (runningId == 0) Collect();
    }
    return {id};
}

// Runs the routine to its next wait or its end. The handle is copied first because resuming may
// grow `entries` and leave `entry` dangling; nothing after the resume may touch `entry`.
bool RoutineScheduler::Resume(Entry& entry, std::int64_t frame) {
    entry.lastResumedFrame = frame;
    const std::uint64_t previous = runningId;
    runningId = entry.id;
    auto handle = entry.handle;
    // Clears the finished wait; the next co_await fills in a new one through the promise.
    handle.promise().wait = {};
    handle.resume();
    // Restores the outer id rather than 0, since a routine that starts another is still executing
    // when the inner one suspends.
    runningId = previous;
    // The promise stores an escaped exception instead of letting it out of resume(), so a failing
    // routine is logged and ended without disturbing its caller.
    if (handle.promise().error) {
        try {
            std::rethrow_exception(handle.promise().error);
        } catch (const std::exception& e) {
            Log::Error(std::string("routine failed: ") + e.what());
        } catch (...) {
            Log::Error("routine failed");
        }
        return false;
    }
    return !handle.done();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    for (auto& e : entries) {
        if (e.id == handle.id) e.stopped = true;
    }
    // A routine may stop itself, and destroying its frame while it executes would be undefined
    // behaviour. The mark is enough until a later collection.
    if (runningId == 0) Collect();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries) {
        // Compares the plain address, which still matches once the Ref to a destroyed owner reads
        // as empty.
        if (e.raw == owner) e.stopped = true;
    }
    if (runningId == 0) Collect();
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped && e.owner; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.stopped && e.owner; }));
}

void RoutineScheduler::Collect() {
    const auto over = [](const Entry& e) { return e.stopped || !e.owner; };
    // Most frames end none: then the list is left untouched (in the browser
    // build each call below would be a trip through JavaScript).
    if (std::none_of(entries.begin(), entries.end(), over)) return;
    std::vector<std::coroutine_handle<Routine::promise_type>> dead;
    std::erase_if(entries, [&](const Entry& e) {
        if (!over(e)) return false;
        dead.push_back(e.handle);
        return true;
    });
    // Destroying a frame runs destructors of its locals, which may stop other
    // routines; collect first, destroy after.
    for (auto h : dead) h.destroy();
}

void RoutineScheduler::RunDue(const TimeState& time) {
    // Fixed before the loop, so routines appended during this pass are not visited in it.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (e.stopped) continue;
        Component* owner = e.owner.Get();
        // Hiding the node ends the routine for good; showing it again does not continue it.
        if (!owner || !owner->NodePtr() || !owner->GetNode().ActiveInHierarchy()) {
            e.stopped = true;
            continue;
        }
        if (e.lastResumedFrame >= time.frameCount) continue;
        const RoutineWait& wait = e.handle.promise().wait;
        bool ready = false;
        switch (wait.kind) {
            case RoutineWait::Kind::None:
            case RoutineWait::Kind::NextFrame: ready = true; break;
            // A clock short of the target by no more than the tolerance counts as due.
            case RoutineWait::Kind::GameSeconds: ready = time.time + kDueTolerance >= wait.until; break;
            case RoutineWait::Kind::RealSeconds: ready = time.unscaledTime + kDueTolerance >= wait.until; break;
            case RoutineWait::Kind::Until: {
                try {
                    ready = wait.condition ? wait.condition() : true;
                } catch (const std::exception& ex) {
                    Log::Error(std::string("routine wait condition failed: ") + ex.what());
                    e.stopped = true;
                }
                break;
            }
        }
        if (!ready || e.stopped) continue;
        // Saved beforehand because `e` may dangle after the resume.
        const std::uint64_t id = e.id;
        const bool goesOn = Resume(e, time.frameCount);
        // `entries` may have grown during the resume; find the entry again.
        for (auto& again : entries) {
            if (again.id == id && !goesOn) again.stopped = true;
        }
    }
    Collect();
}

}  // namespace engine
