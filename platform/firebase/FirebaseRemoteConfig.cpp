#include "platform/firebase/FirebaseRemoteConfig.h"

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
    std::map<std::string, std::string> fetched = session->Settings().remoteValues;
    return ServiceTask<bool>::Run(session->FirebaseWorker(), session->Settings().firebaseLatency,
                                  [this, succeeds, fetched = std::move(fetched)] {
                                      if (!succeeds) return false;
                                      std::lock_guard lock(mutex);
                                      activated = fetched;
                                      return true;
                                  });
}

ConfigValue FirebaseRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex);
    auto it = activated.find(key);
    if (it == activated.end()) return {ValueSource::StaticValue, ""};
    return {ValueSource::RemoteValue, it->second};
}

}  // namespace platform
