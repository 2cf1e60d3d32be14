#pragma once
// The older, simpler wrapper of the Android vibrator, kept for interface
// bindings; the game itself calls AndroidHapticManagerNew. The first use
// acquires the running activity and its vibrator service through the
// engine's bridge (tried again on the next use when it fails). Calls go
// straight to the vibrator; bridge errors reach the caller. Without a
// running activity there is no vibrator: a request is logged as an error
// and dropped.
#include <cstdint>
#include <vector>

#include "platform/android/AndroidJavaClass.h"

namespace game {

class AndroidHapticManager {
public:
    static platform::android::AndroidJavaClass playerClass;  // the engine's player class
    static platform::android::AndroidJavaObject currentActivity;
    static platform::android::AndroidJavaObject vibrator;

    // "vibrate" with no arguments.
    static void Vibrate();
    // "cancel", then "vibrate"(milliseconds).
    static void Vibrate(std::int64_t milliseconds);
    static void Vibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat);
    static void Cancel();
    static bool HasVibrator() { return true; }
    static bool isAndroid() { return true; }

    // Back to a class not yet used (tests).
    static void ResetStatics();

private:
    // True when the vibrator is there to call.
    static bool Acquire();
    static bool acquired;
};

}  // namespace game
