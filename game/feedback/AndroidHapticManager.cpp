/*
 * Vibrate and Cancel both go through Acquire, which looks up the activity and its vibrator
 * service, keeps the handles in statics and answers whether there is a vibrator to call. The
 * lookup runs to its end once; after that `acquired` skips it until ResetStatics releases the
 * handles and clears the flag.
 */
#include "game/feedback/AndroidHapticManager.h"

#include "engine/core/Log.h"
#include "platform/android/AndroidDevice.h"

namespace game {

using platform::android::AndroidJavaClass;
using platform::android::AndroidJavaObject;

AndroidJavaClass AndroidHapticManager::playerClass;
AndroidJavaObject AndroidHapticManager::currentActivity;
AndroidJavaObject AndroidHapticManager::vibrator;
bool AndroidHapticManager::acquired = false;

bool AndroidHapticManager::Acquire() {
    if (!acquired) {
        // The handles stay in locals until the whole lookup is done. If a bridge call throws, the
        // statics are untouched and `acquired` is still false, so the next request starts over.
        AndroidJavaClass player(platform::android::AndroidDevice::kPlayerClass);
        AndroidJavaObject activity = player.GetStatic<AndroidJavaObject>("currentActivity");
        AndroidJavaObject service;
        if (activity) service = activity.Call<AndroidJavaObject>("getSystemService", "vibrator");
        playerClass = std::move(player);
        currentActivity = std::move(activity);
        vibrator = std::move(service);
        acquired = true;
    }
    if (!vibrator) {
        engine::Log::Error("AndroidHapticManager: no running activity, so no vibrator; the request is dropped");
        return false;
    }
    return true;
}

void AndroidHapticManager::Vibrate() {
    if (Acquire()) vibrator.Call("vibrate");
}

void AndroidHapticManager::Vibrate(std::int64_t milliseconds) {
    if (!Acquire()) return;
    // Ends a vibration still under way; the other two overloads do not cancel first.
    vibrator.Call("cancel");
    vibrator.Call("vibrate", milliseconds);
}

void AndroidHapticManager::Vibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat) {
    if (Acquire()) vibrator.Call("vibrate", pattern, repeat);
}

void AndroidHapticManager::Cancel() {
    if (Acquire()) vibrator.Call("cancel");
}

void AndroidHapticManager::ResetStatics() {
    playerClass.Dispose();
    currentActivity.Dispose();
    vibrator.Dispose();
    acquired = false;
}

}  // namespace game
