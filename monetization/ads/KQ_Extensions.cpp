/*
 * Answers questions about the device, keeps two flags in PlayerPrefs and gates the library's log
 * lines. The device questions go through one helper that yields null while no engine is current,
 * so each has a defined answer even then. The registered settings and the ads-removed callback
 * live in function-local statics, built on first use and shared by every caller.
 */
#include "monetization/ads/KQ_Extensions.h"

#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "monetization/ads/AdsSetting.h"
#include "platform/android/AndroidActivity.h"
#include "platform/android/AndroidToast.h"

namespace monetization {
namespace {
constexpr const char* kAdsRemovedKey = "AdsRemoved";
constexpr const char* kShowAppOpenKey = "ShowAppOpenAfterwards";

const engine::DeviceInfo* Device() {
    return engine::Engine::HasCurrent() ? &engine::Engine::Current().Device() : nullptr;
}
}  // namespace

bool KQ_Extensions::InternetAvailable() {
    const auto* d = Device();
    return d && d->internetReachability != engine::NetworkReachability::NotReachable;
}
bool KQ_Extensions::EditorPlatform() { return Device() && Device()->IsEditor(); }
bool KQ_Extensions::IOSPlatform() { return Device() && Device()->IsIOS(); }
bool KQ_Extensions::AndroidPlatform() { return Device() && Device()->IsAndroid(); }
// Without a current engine EditorPlatform is false, so this answers true.
bool KQ_Extensions::NotEditor() { return !EditorPlatform(); }

// Rounds up to the next tenth of a gigabyte: 3700 MB / 102.4 is about 36.1, which rises to 37 and
// gives 3.7.
float KQ_Extensions::RamSizeFor(int systemMemoryMb) {
    // Single precision on purpose: the rounding of the figure depends on it.
    const float tenths = std::ceil(static_cast<float>(systemMemoryMb) / 102.4f);
    return tenths / 10.0f;
}
// With no engine the size is 0, which ServicesStartup treats as too little memory.
float KQ_Extensions::RamSize() { return RamSizeFor(Device() ? Device()->systemMemorySize : 0); }

bool KQ_Extensions::AdsRemoved() { return engine::PlayerPrefs::GetInt(kAdsRemovedKey, 0) == 1; }
void KQ_Extensions::SetAdsRemoved(bool value) {
    // An empty std::function throws when called, hence the test before the call.
    if (AdsRemovedSetter()) AdsRemovedSetter()(value);
    engine::PlayerPrefs::SetInt(kAdsRemovedKey, value ? 1 : 0);
}

// Asking changes the answer: the first call finds no key, writes it and returns false, and later
// calls return true. Only the key's presence counts, not its value.
bool KQ_Extensions::ShowAppOpenAfterwards() {
    if (engine::PlayerPrefs::HasKey(kShowAppOpenKey)) return true;
    engine::PlayerPrefs::SetInt(kShowAppOpenKey, 1);
    return false;
}

std::optional<std::string> KQ_Extensions::GetAdmobTestID(AdType type) {
    switch (type) {
        // Banner and Mrec share one identifier by falling through.
        case AdType::Banner:
        case AdType::Mrec: return "ca-app-pub-3940256099942544/6300978111";
        case AdType::Interstitial: return "ca-app-pub-3940256099942544/1033173712";
        case AdType::Rewarded: return "ca-app-pub-3940256099942544/5224354917";
        case AdType::AppOpen: return "ca-app-pub-3940256099942544/3419835294";
        case AdType::NativeAd: return "ca-app-pub-3940256099942544/2247696110";
    }
    return std::nullopt;
}

void KQ_Extensions::LogDebug(const std::string& text) {
    const AdsSetting* settings = Settings();
    if (!settings || !settings->debugLogs) return;
    engine::Log::Info(text);
    if (settings->showDebugOnToast) ShowAndroidToast(text, true);
}

// Errors pass the same debugLogs gate but never raise a toast, whatever showDebugOnToast says.
void KQ_Extensions::LogError(const std::string& text) {
    const AdsSetting* settings = Settings();
    if (!settings || !settings->debugLogs) return;
    engine::Log::Error(text);
}

void KQ_Extensions::ShowAndroidToast(const std::string& message, bool logOnDebug) {
    (void)logOnDebug;
    std::shared_ptr<platform::AndroidActivity> activity = platform::AndroidActivity::Current();
    if (!activity) return;
    // Activity and message are captured by value, so both stay alive if the work runs after this
    // call has returned.
    activity->RunOnUiThread([activity, message] {
        platform::AndroidToast::MakeText(*activity, message, platform::AndroidToast::kLengthShort).Show();
    });
}

std::string KQ_Extensions::FirstLetterSmall(const std::string& input) {
    if (input.empty()) return input;
    std::string out = input;
    // The cast matters: std::tolower is undefined for a negative char other than EOF.
    out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
    return out;
}
std::string KQ_Extensions::FirstLetterCapital(const std::string& input) {
    if (input.empty()) return input;
    std::string out = input;
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

std::string KQ_Extensions::DictionaryToString(const StringDictionary& dictionary) {
    // Two pairs give "{a : 1, b : 2}" and an empty dictionary "{}". The trimming below also eats
    // commas and spaces that end the last value.
    std::string text = "{";
    for (const auto& [key, value] : dictionary) text += key + " : " + value + ", ";
    while (text.size() > 1 && (text.back() == ',' || text.back() == ' ')) text.pop_back();
    return text + "}";
}

engine::Ref<AdsSetting>& KQ_Extensions::SettingsRef() {
    static engine::Ref<AdsSetting> settings;
    return settings;
}
AdsSetting* KQ_Extensions::Settings() { return SettingsRef().Get(); }
void KQ_Extensions::UseSettings(AdsSetting* settings) { SettingsRef() = engine::Ref<AdsSetting>(settings); }

std::function<void(bool)>& KQ_Extensions::AdsRemovedSetter() {
    static std::function<void(bool)> setter;
    return setter;
}
// There is one slot: a later callback replaces the earlier one.
void KQ_Extensions::OnAdsRemovedSet(std::function<void(bool)> setter) { AdsRemovedSetter() = std::move(setter); }

}  // namespace monetization
