/*
 * Starts dependency checks on the session's Firebase worker and answers whether the default app
 * exists. The link between the two is the atomic flag the worker sets and any thread may read.
 */
#include "platform/firebase/FirebaseApp.h"

#include "platform/common/DeviceSession.h"

namespace platform {

ServiceTask<DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() {
    DeviceSession* session = DeviceSession::Current();
    if (!session) return ServiceTask<DependencyStatus>::Ready(DependencyStatus::UnavailableOther);
    FirebaseApp& app = session->App();
    ++app.checks;
    const DependencyStatus status = session->Settings().firebaseStatus;
    return ServiceTask<DependencyStatus>::Run(session->FirebaseWorker(), session->Settings().firebaseLatency,
                                              [&app, status] {
                                                  // The job runs without waiting for the latency, so
                                                  // the flag can be set before the task shows as
                                                  // completed. A later check with another status
                                                  // leaves it set.
                                                  if (status == DependencyStatus::Available) app.available.store(true);
                                                  return status;
                                              });
}

FirebaseApp* FirebaseApp::DefaultInstance() {
    DeviceSession* session = DeviceSession::Current();
    return session && session->App().available.load() ? &session->App() : nullptr;
}

bool FirebaseApp::IsAvailable() { return DefaultInstance() != nullptr; }

}  // namespace platform
