/*
 * Gives C++ code value-style ownership of runtime handles: an object takes a count in
 * AndroidDevice when copied, passes it on when moved and gives it back in Dispose. Invoke and
 * ReadStatic carry the typed calls to the device, after refusing a null reference.
 */
#include "platform/android/AndroidJavaObject.h"

#include "platform/android/AndroidDevice.h"

namespace platform::android {

AndroidJavaObject::AndroidJavaObject(const AndroidJavaObject& other) : ref(AndroidDevice::Instance().AddRef(other.ref)) {}

// Clearing the source keeps its destructor from giving back the count that moved here.
AndroidJavaObject::AndroidJavaObject(AndroidJavaObject&& other) noexcept : ref(other.ref) { other.ref = {}; }

AndroidJavaObject& AndroidJavaObject::operator=(const AndroidJavaObject& other) {
    // Without this check, self-assignment would dispose of the reference it is about to copy.
    if (this != &other) {
        Dispose();
        ref = AndroidDevice::Instance().AddRef(other.ref);
    }
    return *this;
}

AndroidJavaObject& AndroidJavaObject::operator=(AndroidJavaObject&& other) noexcept {
    if (this != &other) {
        Dispose();
        ref = other.ref;
        other.ref = {};
    }
    return *this;
}

AndroidJavaObject::~AndroidJavaObject() { Dispose(); }

// Adds no count: r must already carry one that nobody else will release.
AndroidJavaObject AndroidJavaObject::Adopt(JavaRef r) {
    AndroidJavaObject o;
    o.ref = r;
    return o;
}

void AndroidJavaObject::Dispose() {
    if (ref.id) AndroidDevice::Instance().Release(ref);
    // Cleared so that a second Dispose, or the destructor after one, releases nothing.
    ref = {};
}

std::string AndroidJavaObject::GetClassName() const { return AndroidDevice::Instance().ClassOf(ref); }

JavaValue AndroidJavaObject::Invoke(const std::string& member, std::vector<JavaValue> args, bool isStatic) const {
    if (IsNull()) throw AndroidJavaException("java.lang.NullPointerException", "call of " + member + " on a null reference");
    AndroidDevice& device = AndroidDevice::Instance();
    return isStatic ? device.CallStatic(ref, member, args) : device.Call(ref, member, args);
}

JavaValue AndroidJavaObject::ReadStatic(const std::string& field) const {
    if (IsNull()) throw AndroidJavaException("java.lang.NullPointerException", "read of " + field + " on a null reference");
    return AndroidDevice::Instance().GetStatic(ref, field);
}

void AndroidJavaObject::Mismatch(const std::string& member) {
    throw AndroidJavaException("java.lang.NoSuchMethodError", member + ": the result is not of the type asked for");
}

}  // namespace platform::android
