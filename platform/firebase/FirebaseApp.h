#pragma once
// Firebase App: the asynchronous dependency check (completing on the
// Firebase worker after the service's latency) and the default app, which
// exists once a check has reported Available. The status a check reports is
// the device session's setting at the moment the check starts.
#include <atomic>

#include "platform/common/ServiceTask.h"
#include "platform/firebase/DependencyStatus.h"

namespace platform {

class FirebaseApp {
public:
    static ServiceTask<DependencyStatus> CheckAndFixDependenciesAsync();
    // nullptr until a check has reported Available (or without a session).
    static FirebaseApp* DefaultInstance();
    static bool IsAvailable();

    int checks = 0;  // dependency checks started

private:
    friend class DeviceSession;
    std::atomic<bool> available{false};
};

}  // namespace platform
