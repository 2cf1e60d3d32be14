#pragma once
// What the stand-in services accepted in this run: the last 200 events of
// each service (for the snapshot's "analytics" section), a count per service
// and event name, and every event handed on to the local event store.
// Accept() is safe from any thread; the record keeps acceptance order.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/analytics/EventStore.h"

namespace platform {

class EventLedger {
public:
    static constexpr std::size_t kRecent = 200;
    static constexpr const char* kFirebase = "firebase";
    static constexpr const char* kByteBrew = "bytebrew";
    static constexpr const char* kSolarEngine = "solarengine";
    // Not an analytics service: what Remote Config handed the game. Each
    // fetch that becomes active is kept as one "activated" event whose
    // parameters are the values it activated, so the device's record says
    // which remote values a session ran with.
    static constexpr const char* kRemoteConfig = "remoteconfig";
    static constexpr const char* kRemoteConfigActivated = "activated";

    // `storeFile` empty: nothing is kept on disk.
    explicit EventLedger(const std::filesystem::path& storeFile);

    // `params` is an object or null; `gameTime` the game clock at acceptance.
    void Accept(const std::string& service, const std::string& name, nlohmann::ordered_json params, double gameTime);

    // {firebase, bytebrew, solarengine, remoteconfig: [{name, params}], counts: {service: {name: n}}}
    nlohmann::ordered_json Describe() const;
    std::size_t Count(const std::string& service, const std::string& name) const;
    // Waits until everything accepted is in the store.
    bool Flush();
    EventStore* Store() { return store.get(); }

private:
    struct Entry {
        std::string name;
        nlohmann::ordered_json params;
    };
    mutable std::mutex mutex;
    std::map<std::string, std::deque<Entry>> recent;
    std::map<std::string, std::map<std::string, std::size_t>> counts;
    std::unique_ptr<EventStore> store;
};

}  // namespace platform
