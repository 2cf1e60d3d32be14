/*
 * Empties records kept in statics and in the device singleton, because neither belongs to an
 * engine and a new one would inherit them.
 */
#include "game/feedback/FeedbackRun.h"

#include "game/feedback/AndroidHapticManager.h"
#include "game/feedback/AndroidHapticManagerNew.h"
#include "game/feedback/CueLog.h"
#include "platform/android/AndroidDevice.h"

namespace game {

void StartFeedbackRun() {
    AndroidHapticManagerNew::ResetStatics();
    AndroidHapticManager::ResetStatics();
    CueLog::Clear();
    platform::android::AndroidDevice::Instance().ClearCalls();
}

}  // namespace game
