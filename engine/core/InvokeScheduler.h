#pragma once
// Delayed calls by name on the game clock (a time scale of 0 holds them).
// Due calls run in due-time order, ties in the order they were scheduled.
// A call scheduled while due calls run waits for the next frame at least.
// A call whose component is gone is dropped; a disabled component still gets it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

class InvokeScheduler {
public:
    void Schedule(Component* target, const std::string& operation, double dueGameTime);
    void Cancel(const Component* target, const std::string& operation);
    void Cancel(const Component* target);
    bool IsPending(const Component* target, const std::string& operation) const;
    bool IsPending(const Component* target) const;
    void RunDue(double gameTime);
    std::size_t Count() const { return entries.size(); }

private:
    struct Entry {
        Ref<Component> target;
        const Component* raw;
        std::string operation;
        double due;
        std::uint64_t sequence;
    };
    std::vector<Entry> entries;
    std::uint64_t nextSequence = 1;
};

}  // namespace engine
