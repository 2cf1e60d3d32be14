#pragma once
// A Java exception thrown across the bridge; what() reads like Java's own
// text, "java.lang.IllegalArgumentException: Invalid amplitude value: 0".
#include <stdexcept>
#include <string>

namespace platform::android {

class AndroidJavaException : public std::runtime_error {
public:
    AndroidJavaException(const std::string& javaClass, const std::string& message)
        : std::runtime_error(message.empty() ? javaClass : javaClass + ": " + message), javaClass(javaClass) {}
    // "java.lang.IllegalArgumentException" and the like.
    const std::string javaClass;
};

}  // namespace platform::android
