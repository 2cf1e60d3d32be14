#pragma once
// Runs the timed routines of every component (see Routine.h for the waits).
// Routines are resumed in start order; a routine started while others run
// has already run up to its first wait and is next checked in the next frame.
#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
struct TimeState;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);
    bool IsRunning(const RoutineHandle& handle) const;
    void RunDue(const TimeState& time);
    std::size_t Count() const;

private:
    struct Entry {
        std::uint64_t id;
        Ref<Component> owner;
        const Component* raw;
        std::coroutine_handle<Routine::promise_type> handle;
        std::int64_t lastResumedFrame;
        bool stopped = false;
    };
    bool Resume(Entry& entry, std::int64_t frame);  // false when the routine is over
    void Collect();

    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
    std::uint64_t runningId = 0;
};

}  // namespace engine
