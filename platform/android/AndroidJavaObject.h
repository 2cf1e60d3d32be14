#pragma once
// A reference to a Java object across the engine's Android bridge. Copies
// are further references to the same object; the reference is released when
// the last copy goes away or on Dispose(), so a handle made for one call is
// released after it, also when the call throws. Calls on a null reference
// throw java.lang.NullPointerException. Errors from Java arrive as
// AndroidJavaException.
//
//   AndroidJavaObject vibrator = activity.Call<AndroidJavaObject>("getSystemService", "vibrator");
//   if (vibrator.Call<bool>("hasVibrator")) vibrator.Call("vibrate", std::int64_t{50});
//
// Arguments map to Java by their C++ type: bool, std::int32_t (int),
// std::int64_t (long), strings, std::vector<std::int64_t> (long[]),
// std::vector<std::int32_t> (int[]), objects, nullptr (null), or a JavaValue. A result of
// another type than asked for is java.lang.NoSuchMethodError, as the
// signature would not match.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/android/AndroidJavaException.h"
#include "platform/android/JavaValue.h"

namespace platform::android {

class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    AndroidJavaObject(const AndroidJavaObject& other);
    AndroidJavaObject(AndroidJavaObject&& other) noexcept;
    AndroidJavaObject& operator=(const AndroidJavaObject& other);
    AndroidJavaObject& operator=(AndroidJavaObject&& other) noexcept;
    virtual ~AndroidJavaObject();

    // Takes over a reference the runtime handed out.
    static AndroidJavaObject Adopt(JavaRef ref);

    void Dispose();
    bool IsNull() const { return ref.id == 0; }
    explicit operator bool() const { return !IsNull(); }
    JavaRef Ref() const { return ref; }
    std::string GetClassName() const;

    template <class R = void, class... A>
    R Call(const std::string& method, const A&... args) const {
        return Convert<R>(Invoke(method, Arguments(args...), false), method);
    }

protected:
    JavaValue Invoke(const std::string& member, std::vector<JavaValue> args, bool isStatic) const;
    JavaValue ReadStatic(const std::string& field) const;

    template <class... A>
    static std::vector<JavaValue> Arguments(const A&... args) {
        std::vector<JavaValue> list;
        list.reserve(sizeof...(A));
        (list.push_back(ToJava(args)), ...);
        return list;
    }

    template <class T>
    static JavaValue ToJava(const T& v) {
        if constexpr (std::is_same_v<T, JavaValue>) return v;
        else if constexpr (std::is_same_v<T, std::nullptr_t>) return JavaNull{};
        else if constexpr (std::is_base_of_v<AndroidJavaObject, T>) return v.ref.id ? JavaValue{v.ref} : JavaValue{JavaNull{}};
        else if constexpr (std::is_same_v<T, bool>) return v;
        else if constexpr (std::is_same_v<T, std::int64_t>) return v;
        else if constexpr (std::is_integral_v<T>) return static_cast<std::int32_t>(v);
        else if constexpr (std::is_convertible_v<T, std::string>) return std::string(v);
        else return v;  // long[] and int[]
    }

    template <class R>
    static R Convert(JavaValue value, const std::string& member) {
        if constexpr (std::is_void_v<R>) {
            if (auto* r = std::get_if<JavaRef>(&value)) Adopt(*r);  // released at once
        } else if constexpr (std::is_base_of_v<AndroidJavaObject, R>) {
            if (std::holds_alternative<JavaNull>(value)) return R{};
            if (auto* r = std::get_if<JavaRef>(&value)) return Adopt(*r);
            Mismatch(member);
        } else {
            if (auto* r = std::get_if<JavaRef>(&value)) Adopt(*r);
            if (auto* v = std::get_if<R>(&value)) return *v;
            Mismatch(member);
        }
    }
    [[noreturn]] static void Mismatch(const std::string& member);

    JavaRef ref;
};

}  // namespace platform::android
