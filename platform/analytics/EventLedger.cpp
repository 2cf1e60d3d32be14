/*
 * Records accepted events three ways under one mutex: a short recent list, running counts, and an
 * optional on-disk store. Describe and Count read only the memory side.
 */
#include "platform/analytics/EventLedger.h"

#include <chrono>

namespace platform {

EventLedger::EventLedger(const std::filesystem::path& storeFile) {
    if (!storeFile.empty()) store = std::make_unique<EventStore>(storeFile);
}

void EventLedger::Accept(const std::string& service, const std::string& name, nlohmann::ordered_json params,
                         double gameTime) {
    StoredEvent event;
    // Taken before the lock, so with several threads the wall times may run slightly against the
    // stored order.
    event.wallTimeMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    event.gameTime = gameTime;
    event.service = service;
    event.name = name;
    {
        std::lock_guard lock(mutex);
        auto& list = recent[service];
        // Copies params, which must happen before they are moved into the stored event below.
        list.push_back({name, params});
        // The 201st event pushes out the oldest; counts still include it.
        if (list.size() > kRecent) list.pop_front();
        ++counts[service][name];
        event.params = std::move(params);
        // Under the lock, so the store's order is the acceptance order.
        if (store) store->Append(std::move(event));
    }
}

nlohmann::ordered_json EventLedger::Describe() const {
    std::lock_guard lock(mutex);
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // These services appear even with an empty list, while any other service shows up only under
    // "counts".
    for (const char* service : {kFirebase, kByteBrew, kSolarEngine, kRemoteConfig}) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        if (auto it = recent.find(service); it != recent.end()) {
            for (const Entry& e : it->second) list.push_back({{"name", e.name}, {"params", e.params}});
        }
        out[service] = list;
    }
    nlohmann::ordered_json byService = nlohmann::ordered_json::object();
    for (const auto& [service, names] : counts) {
        nlohmann::ordered_json n = nlohmann::ordered_json::object();
        for (const auto& [name, count] : names) n[name] = count;
        byService[service] = n;
    }
    out["counts"] = byService;
    return out;
}

std::size_t EventLedger::Count(const std::string& service, const std::string& name) const {
    std::lock_guard lock(mutex);
    auto s = counts.find(service);
    if (s == counts.end()) return 0;
    auto n = s->second.find(name);
    return n == s->second.end() ? 0 : n->second;
}

// With no store there is nothing to wait for, which counts as success.
bool EventLedger::Flush() { return store ? store->Flush() : true; }

}  // namespace platform
