/*
 * Keeps delayed calls in one unsorted list and, when RunDue is given the game time, takes out the
 * due ones and runs them by name through the component's OperationTable. An entry's raw pointer is
 * only compared, in Cancel and IsPending, while its Ref tells whether the component still exists.
 */
#include "engine/core/InvokeScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/OperationTable.h"
#include "engine/core/Time.h"

namespace engine {

void InvokeScheduler::Schedule(Component* target, const std::string& operation, double dueGameTime) {
    entries.push_back({Ref<Component>(target), target, operation, dueGameTime, nextSequence++});
}

void InvokeScheduler::Cancel(const Component* target, const std::string& operation) {
    std::erase_if(entries, [&](const Entry& e) { return e.raw == target && e.operation == operation; });
}

void InvokeScheduler::Cancel(const Component* target) {
    std::erase_if(entries, [&](const Entry& e) { return e.raw == target; });
}

// A gone component's entry can linger until the next RunDue, so the Ref is tested as well as the
// pointer.
bool InvokeScheduler::IsPending(const Component* target, const std::string& operation) const {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
        return e.raw == target && e.operation == operation && e.target;
    });
}

bool InvokeScheduler::IsPending(const Component* target) const {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.raw == target && e.target; });
}

void InvokeScheduler::RunDue(double gameTime) {
    // Drop calls whose component has gone.
    std::erase_if(entries, [](const Entry& e) { return !e.target; });
    const std::uint64_t cutoff = nextSequence;
    std::vector<Entry> due;
    for (const auto& e : entries) {
        if (e.due <= gameTime + kDueTolerance && e.sequence < cutoff) due.push_back(e);
    }
    if (due.empty()) return;
    // Removed before any call runs, so an operation that schedules itself again adds a fresh
    // entry, and the list may change while due is walked.
    std::erase_if(entries, [&](const Entry& e) { return e.due <= gameTime + kDueTolerance && e.sequence < cutoff; });
    // Dues 1.5, 1.0 and 1.5 with sequences 7, 9 and 3 run as 9, 3, 7.
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (auto& e : due) {
        Component* target = e.target.Get();
        if (!target) continue;  // destroyed by an earlier call of this frame
        const OperationTable* table = target->Operations();
        if (!table) continue;
        try {
            table->Call(*target, e.operation);
        } catch (const std::exception& ex) {
            Log::Error(std::string(target->ClassName()) + "." + e.operation + " failed: " + ex.what());
        }
    }
}

}  // namespace engine
