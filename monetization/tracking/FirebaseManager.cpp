/*
 * Runs the Firebase start-up as routines on one long-lived object and answers lookups of remote
 * values from the handle that the start-up leaves behind. Initialize starts InitFirebase on
 * `instance`, so Awake must have run on an object first; an Available check leads on to
 * FetchRemoteConfig, and a successful fetch to the receiver. The state is static and shared across
 * the process, while the retry counter sits in the player preferences and outlasts it. A lookup
 * made before the handle is set gives the caller's default.
 */
#include "monetization/tracking/FirebaseManager.h"

#include "engine/core/Log.h"
#include "engine/core/OperationTable.h"
#include "engine/storage/PreferencesStore.h"
#include "platform/firebase/FirebaseAnalytics.h"
#include "platform/firebase/FirebaseApp.h"
#include "platform/firebase/FirebaseRemoteConfig.h"

namespace monetization {

bool FirebaseManager::hasInitialized = false;
platform::FirebaseRemoteConfig* FirebaseManager::_remoteConfig = nullptr;
engine::Ref<FirebaseManager> FirebaseManager::instance;

// A function-local static, built on first use, so a receiver can be set even during static
// initialisation. The reference lets the setter, the call and the reset work on the same object.
std::function<void()>& FirebaseManager::Receiver() {
    static std::function<void()> receiver;
    return receiver;
}
void FirebaseManager::SetRemoteConfigReceiver(std::function<void()> receiver) { Receiver() = std::move(receiver); }

// The stored "FBCount" is not touched here: it belongs to the installation, not to the process.
void FirebaseManager::ResetProcessState() {
    hasInitialized = false;
    _remoteConfig = nullptr;
    instance.Reset();
    Receiver() = nullptr;
}

int FirebaseManager::InitializerCount() { return engine::PlayerPrefs::GetInt(kCountKey, 1); }

void FirebaseManager::Awake() {
    if (instance) return;
    instance = engine::Ref<FirebaseManager>(this);
    // The node leaves its parent before it is marked to outlive the scene, so that it does not
    // depend on a parent that goes with the scene.
    if (GetNode().Parent()) GetNode().SetParent(nullptr);
    GetNode().DontDestroyOnLoad();
}

void FirebaseManager::Initialize() {
    if (hasInitialized) return;
    ENGINE_FAIL_COND_MSG(!instance, "FirebaseManager: no FirebaseManager object to run the start-up on");
    instance->StartRoutine(InitFirebase());
}

engine::Routine FirebaseManager::InitFirebase() {
    platform::ServiceTask<platform::DependencyStatus> check = platform::FirebaseApp::CheckAndFixDependenciesAsync();
    // Polled once per frame (a plain loop: awaiting a temporary that holds a
    // closure is miscompiled by GCC 12).
    while (!check.IsCompleted()) co_await engine::NextFrame{};
    const platform::DependencyStatus status = check.Result();
    if (status == platform::DependencyStatus::Available) {
        (void)platform::FirebaseApp::DefaultInstance();
        hasInitialized = true;
        platform::FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
        // The remote values reach the game only through a fetch, so one runs
        // right after a successful start.
        _remoteConfig = platform::FirebaseRemoteConfig::DefaultInstance();
        // The routine is static and has no object of its own, so the fetch needs `instance` to run
        // on.
        if (_remoteConfig && instance) instance->StartRoutine(FetchRemoteConfig());
        co_return;
    }
    engine::Log::Error("Could not resolve Firebase dependencies: " + platform::DependencyStatusName(status));
    // With the default of 1, the first failure stores 2 and retries, the second stores 3 and
    // retries, and the third reads 3 and stops. A later launch starts from 3, so its first failure
    // ends the start-up.
    const int count = InitializerCount();
    if (count > 2) co_return;
    engine::PlayerPrefs::SetInt(kCountKey, count + 1);
    // Saved before the wait, so the raised count holds even if the game is closed during those 3
    // s.
    engine::PlayerPrefs::Save();
    co_await engine::WaitForSeconds{3.0f};
    if (instance) instance->StartRoutine(InitFirebase());
}

engine::Routine FirebaseManager::FetchRemoteConfig() {
    if (!_remoteConfig) co_return;
    platform::ServiceTask<bool> fetch = _remoteConfig->FetchAndActivateAsync();
    while (!fetch.IsCompleted()) co_await engine::NextFrame{};
    // After a failed fetch the receiver is not called and no completion line is logged; the game
    // keeps the values it has.
    if (fetch.Result()) GetRemoteConfigurations();
}

void FirebaseManager::GetRemoteConfigurations() {
    if (Receiver()) Receiver()();
    engine::Log::Info("Remote Config Fetching Complete");
}

namespace {
// The remote value of `key`, when it came from the remote side.
std::optional<platform::ConfigValue> RemoteValue(const std::string& key) {
    if (!FirebaseManager::_remoteConfig) return std::nullopt;
    platform::ConfigValue value = FirebaseManager::_remoteConfig->GetValue(key);
    // A value from another source, such as a built-in default, counts as absent, so the default
    // passed by the caller wins over it.
    if (value.source != platform::ValueSource::RemoteValue) return std::nullopt;
    return value;
}
}  // namespace

int FirebaseManager::GetRemoteConfigValue(const std::string& key, int defaultValue) {
    auto v = RemoteValue(key);
    // Keeps the low 32 bits of the 64-bit value and reads them as signed: 4294967297 becomes 1,
    // and 3000000000 becomes -1294967296.
    return v ? static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v->LongValue()))) : defaultValue;
}
bool FirebaseManager::GetRemoteConfigValue(const std::string& key, bool defaultValue) {
    auto v = RemoteValue(key);
    return v ? v->BooleanValue() : defaultValue;
}
float FirebaseManager::GetRemoteConfigValue(const std::string& key, float defaultValue) {
    auto v = RemoteValue(key);
    return v ? static_cast<float>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v->LongValue()))) : defaultValue;
}
std::string FirebaseManager::GetRemoteConfigValue(const std::string& key, const std::string& defaultValue) {
    auto v = RemoteValue(key);
    return v ? v->StringValue() : defaultValue;
}

namespace {
// Registered by class name so that scripts can be checked before an instance exists.
const engine::OperationTable& FirebaseManagerOperations() {
    // Scripts call the overloaded name, but the address taken is that of GetRemoteConfigInt: the
    // address of an overload set would not tell the template which function is meant.
    static const engine::OperationTable table =
        engine::OperationTable::For<FirebaseManager>().Add("GetRemoteConfigValue", &FirebaseManager::GetRemoteConfigInt);
    return table;
}
const engine::OperationTable::Registration kFirebaseManagerOperations("FirebaseManager", &FirebaseManagerOperations);
}  // namespace

const engine::OperationTable* FirebaseManager::Operations() const { return &FirebaseManagerOperations(); }

bool FirebaseManager::Describe(nlohmann::ordered_json& out) const {
    // The reported state is class-wide, so a later object that did not become `instance` reports
    // nothing and leaves `out` as it was.
    if (instance.Get() != this) return false;
    out["hasInitialized"] = hasInitialized;
    out["InitializerCount"] = InitializerCount();
    out["remoteConfig"] = _remoteConfig != nullptr;
    return true;
}

}  // namespace monetization
