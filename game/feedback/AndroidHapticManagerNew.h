#pragma once
// The device's vibrator, reached through the engine's Android bridge. A
// static service: the first vibrate request on Android initialises it (API
// level, the vibrator service, VibrationEffect with its default amplitude
// and, from API 29, the predefined effect ids); elsewhere it never
// initialises and every request does nothing.
//
// From API 26 vibrations are VibrationEffect objects (one-shot, waveform,
// predefined); below it the legacy duration and pattern calls are used.
// A one-shot amplitude is mapped to 1..255 (-1 and anything out of range:
// full strength 255, 0: the system default) and becomes 255 on a device
// without amplitude control. Effect handles are released after each call,
// also when it fails.
//
// Errors: the one-shot request catches every bridge error and logs its text;
// the waveform and predefined requests pass them to the caller. An error
// while initialising leaves the service uninitialised (the next request
// tries again) with the handles made so far released.
//
// Logging goes through logAuto at `LogLevel` (Disabled unless changed).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/android/AndroidJavaClass.h"

namespace game {

enum class logLevel { Disabled = 0, Info = 1, Warning = 2 };

class AndroidHapticManagerNew {
public:
    // The system's predefined effect ids, read on API 29 and later.
    struct PredefinedEffect {
        static std::int32_t EFFECT_CLICK;
        static std::int32_t EFFECT_DOUBLE_CLICK;
        static std::int32_t EFFECT_HEAVY_CLICK;
        static std::int32_t EFFECT_TICK;
    };

    static logLevel LogLevel;
    static platform::android::AndroidJavaObject vibrator;
    static platform::android::AndroidJavaClass vibrationEffectClass;
    static std::int32_t defaultAmplitude;
    static std::int32_t ApiLevel;
    static bool isInitialized;

    // One-shot of `milliseconds`; amplitude -1 is full strength.
    static void Vibrate(std::int64_t milliseconds, std::int32_t amplitude = -1, bool cancel = false);
    // Waveform: durations in ms, optional amplitudes of the same length, the
    // index to repeat from (-1: no repeat). A missing pattern is std::nullopt.
    static void Vibrate(const std::optional<std::vector<std::int64_t>>& pattern,
                        std::optional<std::vector<std::int32_t>> amplitudes = std::nullopt, std::int32_t repeat = -1,
                        bool cancel = false);
    static void VibratePredefined(std::int32_t effectId, bool cancel = false);
    // "0, 100, x, -5" -> {0, 100, 0, 0}; a missing text gives an empty array.
    static std::vector<std::int64_t> ParsePattern(const std::optional<std::string>& pattern);
    static std::int32_t GetApiLevel() { return ApiLevel; }
    static std::int32_t GetDefaultAmplitude() { return defaultAmplitude; }
    static bool HasVibrator();
    static bool HasAmplitudeControl();
    static void Cancel();

    // The statics by name, for the snapshot.
    static nlohmann::ordered_json Describe();
    // Back to the values of a fresh process (tests and tools that start
    // several runs in one process).
    static void ResetStatics();

private:
    static void Initialize();
    static void logAuto(const std::string& text, logLevel level);
};

}  // namespace game
