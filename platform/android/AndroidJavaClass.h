#pragma once
// A Java class across the engine's Android bridge, for its static fields and
// methods. Constructing one for a class the runtime does not have throws
// java.lang.ClassNotFoundException.
//
//   AndroidJavaClass version("android.os.Build$VERSION");
//   int api = version.GetStatic<std::int32_t>("SDK_INT");
#include "platform/android/AndroidJavaObject.h"

namespace platform::android {

class AndroidJavaClass : public AndroidJavaObject {
public:
    AndroidJavaClass() = default;  // null
    explicit AndroidJavaClass(const std::string& className);

    template <class R>
    R GetStatic(const std::string& field) const {
        return Convert<R>(ReadStatic(field), field);
    }
    template <class R = void, class... A>
    R CallStatic(const std::string& method, const A&... args) const {
        return Convert<R>(Invoke(method, Arguments(args...), true), method);
    }
};

}  // namespace platform::android
