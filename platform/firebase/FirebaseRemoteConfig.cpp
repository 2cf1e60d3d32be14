/*
 * Fetches config values in two steps: a worker job stages a copy of the session's values with a
 * due time, and GetValue activates what is due before it looks up the key. One mutex guards the
 * staged list and the active map, which both threads touch.
 */
#include "platform/firebase/FirebaseRemoteConfig.h"

#include "platform/analytics/EventLedger.h"
#include "platform/common/DeviceSession.h"
#include "platform/firebase/FirebaseApp.h"

namespace platform {

FirebaseRemoteConfig* FirebaseRemoteConfig::DefaultInstance() {
    DeviceSession* session = DeviceSession::Current();
    return session && FirebaseApp::IsAvailable() ? &session->RemoteConfig() : nullptr;
}

ServiceTask<bool> FirebaseRemoteConfig::FetchAndActivateAsync() {
    DeviceSession* session = DeviceSession::Current();
    if (!session) return ServiceTask<bool>::Ready(false);
    ++fetches;
    const bool succeeds = session->Settings().fetchSucceeds;
    // Copied on the calling thread, so later changes to the settings don't reach a fetch already
    // under way.
    std::map<std::string, std::string> fetched = session->Settings().remoteValues;
    const double latency = session->Settings().firebaseLatency;
    // The same clock and latency as the task's own, so the values don't show before the task may
    // complete.
    const double due = engine::Engine::Current().TimeNow().realtimeSinceStartup + latency;
    return ServiceTask<bool>::Run(session->FirebaseWorker(), latency,
                                  [this, succeeds, due, fetched = std::move(fetched)] {
                                      if (!succeeds) return false;
                                      std::lock_guard lock(mutex);
                                      staged.push_back({due, fetched});
                                      return true;
                                  });
}

ConfigValue FirebaseRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex);
    const double now = engine::Engine::HasCurrent() ? engine::Engine::Current().TimeNow().realtimeSinceStartup : 0.0;
    // Applies due fetches in the order they were staged, each replacing the whole map. With
    // fetches due at 1.0 and 2.0 and a read at 3.0, both are recorded and the second one's values
    // remain; a key it lacks reads as static again.
    while (!staged.empty() && staged.front().due <= now) {
        activated = std::move(staged.front().values);
        staged.erase(staged.begin());
        if (DeviceSession* session = DeviceSession::Current()) {
            nlohmann::ordered_json values = nlohmann::ordered_json::object();
            for (const auto& [k, v] : activated) values[k] = v;
            // The mutex is still held here, so the ledger must not call back into GetValue.
            session->Ledger().Accept(EventLedger::kRemoteConfig, EventLedger::kRemoteConfigActivated, std::move(values),
                                     session->GameTimeForEvent());
        }
    }
    auto it = activated.find(key);
    if (it == activated.end()) return {ValueSource::StaticValue, ""};
    return {ValueSource::RemoteValue, it->second};
}

}  // namespace platform
