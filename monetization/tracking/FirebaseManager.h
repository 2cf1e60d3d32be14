#pragma once
// Brings up Firebase (App, Analytics, Remote Config) once per process and
// reads typed remote values with caller-supplied defaults.
//
// Start-up: the dependency check is polled once per frame; on Available the
// analytics collection is switched on, `hasInitialized` is set, the Remote
// Config handle is obtained and one fetch-and-activate runs, which hands the
// remote values to the registered receiver (the ads settings' overrides).
// On failure the error is logged and, while the persistent counter "FBCount"
// (default 1, never reset) is at most 2, it is raised and the check retried
// 3 s of game time later; so only the first failing launch retries (twice).
//
// The first FirebaseManager object becomes `instance` and lives across scene
// loads, so a retry in progress survives the start-up scene; a later object
// leaves `instance` as it is and goes with its scene.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace platform {
class FirebaseRemoteConfig;
}

namespace monetization {

class FirebaseManager : public engine::Component {
public:
    static constexpr const char* kCountKey = "FBCount";

    static bool hasInitialized;
    static platform::FirebaseRemoteConfig* _remoteConfig;
    static engine::Ref<FirebaseManager> instance;

    // "FBCount", read with default 1.
    static int InitializerCount();

    static void Initialize();
    static engine::Routine InitFirebase();
    static engine::Routine FetchRemoteConfig();
    static void GetRemoteConfigurations();

    static int GetRemoteConfigValue(const std::string& key, int defaultValue);
    static bool GetRemoteConfigValue(const std::string& key, bool defaultValue);
    static float GetRemoteConfigValue(const std::string& key, float defaultValue);
    static std::string GetRemoteConfigValue(const std::string& key, const std::string& defaultValue);
    static std::string GetRemoteConfigValue(const std::string& key, const char* defaultValue) {
        return GetRemoteConfigValue(key, std::string(defaultValue));
    }

    // What GetRemoteConfigurations hands the fetched values to (the ads
    // manager's RemoteConfigDataLoad); empty: nothing.
    static void SetRemoteConfigReceiver(std::function<void()> receiver);
    // A new process: the class-wide state starts over.
    static void ResetProcessState();

    const char* ClassName() const override { return "FirebaseManager"; }
    const engine::OperationTable* Operations() const override;
    bool Describe(nlohmann::ordered_json& out) const override;
    void Awake() override;

    // The integer overload, for named calls.
    int GetRemoteConfigInt(std::string key, int defaultValue) { return GetRemoteConfigValue(key, defaultValue); }

private:
    static std::function<void()>& Receiver();
};

}  // namespace monetization
