#pragma once
// Firebase Remote Config: fetch-and-activate (completing on the Firebase
// worker after the service's latency; true when new values were fetched and
// activated) and key lookup. The values a fetch activates are the device
// session's remote values at the moment the fetch starts; a fetch that fails
// (the session's setting) activates nothing. A key never fetched reads as a
// static value with empty text. Each fetch that becomes active is kept in the
// device's event record (service "remoteconfig", event "activated", the
// values as its parameters).
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/common/ServiceTask.h"
#include "platform/firebase/ConfigValue.h"

namespace platform {

class FirebaseRemoteConfig {
public:
    // nullptr until the Firebase app is available.
    static FirebaseRemoteConfig* DefaultInstance();

    ServiceTask<bool> FetchAndActivateAsync();
    ConfigValue GetValue(const std::string& key) const;

    int fetches = 0;  // fetches started

private:
    // A fetch's values become active when its task shows as completed (the
    // worker stages them; the main thread's next read activates them).
    struct Staged {
        double due;
        std::map<std::string, std::string> values;
    };
    mutable std::mutex mutex;
    mutable std::vector<Staged> staged;
    mutable std::map<std::string, std::string> activated;
};

}  // namespace platform
