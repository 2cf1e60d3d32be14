#pragma once
// The library's static helpers: platform and device questions, the two
// preference flags it owns ("AdsRemoved", "ShowAppOpenAfterwards"), the
// public AdMob test unit identifiers, gated logging and Android toasts, and
// the string and enumeration utilities of the events tracker.
//
// Logging is gated by the settings of the single ads manager (Settings());
// before any settings are registered LogDebug and LogError write nothing.
// Everything runs on the main thread except where an ad network calls back
// elsewhere; nothing here takes a lock.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "monetization/ads/AdType.h"
#include "monetization/ads/EnumInfo.h"

namespace monetization {

class AdsSetting;

// Text-to-text parameters in insertion order (the enumeration order of the
// events' parameter maps).
using StringDictionary = std::vector<std::pair<std::string, std::string>>;

class KQ_Extensions {
public:
    // Platform and device.
    static bool InternetAvailable();
    static bool EditorPlatform();
    static bool IOSPlatform();
    static bool AndroidPlatform();
    static bool NotEditor();
    static float RamSize();
    // The rounding behind RamSize, for a memory size in megabytes.
    static float RamSizeFor(int systemMemoryMb);

    // Persistent flags.
    static bool AdsRemoved();
    static void SetAdsRemoved(bool value);
    static bool ShowAppOpenAfterwards();

    // Public test identifiers; nullopt for a format without one.
    static std::optional<std::string> GetAdmobTestID(AdType type);

    // Logging, gated by the settings' debugLogs (and showDebugOnToast).
    static void LogDebug(const std::string& text);
    static void LogError(const std::string& text);
    // Not gated; `logOnDebug` changes nothing.
    static void ShowAndroidToast(const std::string& message, bool logOnDebug = false);

    // Strings and enumerations. Both letter helpers need a non-empty input
    // (an empty one is returned unchanged).
    static std::string FirstLetterSmall(const std::string& input);
    static std::string FirstLetterCapital(const std::string& input);
    static std::string DictionaryToString(const StringDictionary& dictionary);
    template <class E>
    static int EnumIndex(E value) { return EnumPosition(value); }

    // The settings of the single ads manager (nullptr before there is one).
    static AdsSetting* Settings();
    static void UseSettings(AdsSetting* settings);
    // The ads manager's static AdsRemoved flag, set first by SetAdsRemoved.
    static void OnAdsRemovedSet(std::function<void(bool)> setter);

private:
    static engine::Ref<AdsSetting>& SettingsRef();
    static std::function<void(bool)>& AdsRemovedSetter();
};

}  // namespace monetization
