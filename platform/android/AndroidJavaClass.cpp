/*
 * Resolves a class name to a handle that the base class later releases.
 */
#include "platform/android/AndroidJavaClass.h"

#include "platform/android/AndroidDevice.h"

namespace platform::android {

AndroidJavaClass::AndroidJavaClass(const std::string& className) { ref = AndroidDevice::Instance().FindClass(className); }

}  // namespace platform::android
