/*
 * Simulates the Android runtime in process, on a table of reference-counted handles, a few
 * settable phone facts, a bounded call record and faults armed by member name. FindClass issues a
 * class handle and GetStatic reads fields through it. CallStatic and Call resolve their handle and
 * meet in Dispatch, which records the call, fires an armed fault, then picks a handler by object
 * kind and argument signature. Failures travel as AndroidJavaException, and those raised after
 * recording also mark the record entry.
 */
#include "platform/android/AndroidDevice.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Engine.h"
#include "platform/android/AndroidJavaException.h"

namespace platform::android {
namespace {
constexpr const char* kVersion = "android.os.Build$VERSION";
constexpr const char* kEffect = "android.os.VibrationEffect";
constexpr const char* kVibrator = "android.os.SystemVibrator";
constexpr const char* kActivity = "com.kqstudio.engine.GameActivity";
constexpr const char* kIllegal = "java.lang.IllegalArgumentException";
constexpr const char* kNoMethod = "java.lang.NoSuchMethodError";

template <class T>
std::string Join(const std::vector<T>& values) {
    // Serves long[] and int[] alike: {0,50} gives [0,50], and an empty array gives [].
    std::string s = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) s += ',';
        s += std::to_string(values[i]);
    }
    return s + "]";
}

// Argument lists by Java type: "J" long, "I" int, "Z" boolean, "S" String,
// "[J" long[], "[I" int[], "L" object, "N" null.
std::string Signature(const std::vector<JavaValue>& args) {
    // Each argument adds its code and a semicolon, so a long 50 and an int 255 give J;I; and an
    // empty list gives an empty string. Handlers choose overloads by comparing the whole string,
    // so int and long must keep different codes.
    std::string sig;
    for (const JavaValue& a : args) {
        sig += std::visit(
            [](const auto& v) -> std::string {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, JavaNull>) return "N";
                else if constexpr (std::is_same_v<T, bool>) return "Z";
                else if constexpr (std::is_same_v<T, std::int32_t>) return "I";
                else if constexpr (std::is_same_v<T, std::int64_t>) return "J";
                else if constexpr (std::is_same_v<T, std::string>) return "S";
                else if constexpr (std::is_same_v<T, std::vector<std::int64_t>>) return "[J";
                else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) return "[I";
                else return "L";
            },
            a);
        sig += ";";
    }
    return sig;
}

// Marked noreturn so that handlers can end with it and need no JavaValue to return.
[[noreturn]] void NoMethod(const std::string& cls, const std::string& method, const std::vector<JavaValue>& args) {
    throw AndroidJavaException(kNoMethod, "no method " + method + "(" + Signature(args) + ") in class " + cls);
}
}  // namespace

AndroidDevice& AndroidDevice::Instance() {
    // Never destroyed: references held in static fields are released at exit, after every function-local static.
    static AndroidDevice* device = new AndroidDevice();
    return *device;
}

// nextId is left alone too, so a new handle cannot take the id of one that is still live.
void AndroidDevice::Reset() {
    apiLevel = 33;
    vibratorPresent = true;
    amplitudeControl = true;
    defaultAmplitude = 255;
    activityRunning = true;
    calls.clear();
    faults.clear();
}

// One fault is kept per name, so arming the same member again replaces the earlier fault. Fields
// and methods share these names.
void AndroidDevice::FailNext(const std::string& member, const std::string& javaClass, const std::string& message) {
    faults[member] = {javaClass, message};
}

// Ids count up from 1, which leaves 0 for the null reference. The count of 1 belongs to the
// caller, who owes one Release.
JavaRef AndroidDevice::New(Kind kind, const std::string& className) {
    const JavaRef ref{nextId++};
    objects[ref.id] = {kind, className, 1};
    return ref;
}

// The result points into the map. It stays valid until that entry is erased, since inserting into
// a std::map moves nothing.
const AndroidDevice::Object& AndroidDevice::Get(JavaRef ref) const {
    auto it = objects.find(ref.id);
    if (it == objects.end()) throw AndroidJavaException("java.lang.NullPointerException", "a released or null reference");
    return it->second;
}

// Returns the same id with one more owner, so an object made by New and added once needs two
// releases. An unknown id gives a null reference instead of an exception.
JavaRef AndroidDevice::AddRef(JavaRef ref) {
    auto it = objects.find(ref.id);
    if (it == objects.end()) return {};
    ++it->second.refs;
    return ref;
}

// Erases the entry when its last owner lets go; a null or already erased id is ignored.
void AndroidDevice::Release(JavaRef ref) {
    auto it = objects.find(ref.id);
    if (it != objects.end() && --it->second.refs <= 0) objects.erase(it);
}

std::string AndroidDevice::ClassOf(JavaRef ref) const {
    auto it = objects.find(ref.id);
    return it == objects.end() ? "" : it->second.className;
}

void AndroidDevice::Record(std::string text) {
    calls.push_back(std::move(text));
    // Trimming takes the oldest entry, so the one just added stays at calls.back(), where
    // GetStatic and Dispatch append an exception's class.
    if (calls.size() > kKeptCalls) calls.pop_front();
}

void AndroidDevice::ThrowIfFaulted(const std::string& member) {
    auto it = faults.find(member);
    if (it == faults.end()) return;
    // Copied because the erase destroys the original, and erased before the throw so that the
    // fault fires once.
    const Fault f = it->second;
    faults.erase(it);
    throw AndroidJavaException(f.javaClass, f.message);
}

JavaRef AndroidDevice::FindClass(const std::string& name) {
    // With no engine current this check is skipped and the lookup goes ahead.
    if (engine::Engine::HasCurrent() && !engine::Engine::Current().Device().IsAndroid()) {
        throw AndroidJavaException("java.lang.UnsupportedOperationException", "the Android bridge runs only on Android");
    }
    // The effect class depends on the API level at the time of the lookup: at 25 it is not found,
    // at 26 it is.
    const bool known = name == kVersion || name == kPlayerClass || (name == kEffect && apiLevel >= 26);
    if (!known) throw AndroidJavaException("java.lang.ClassNotFoundException", name);
    return New(Kind::Class, name);
}

// Searches the table without Get, so a released reference counts as no effect rather than
// throwing.
bool AndroidDevice::IsEffect(const JavaValue& v) const {
    const JavaRef* r = std::get_if<JavaRef>(&v);
    if (!r) return false;
    auto it = objects.find(r->id);
    return it != objects.end() && it->second.kind == Kind::Effect;
}

namespace {
// objectKind is the word written for a reference; the caller supplies it because this free
// function cannot see the device's private table.
std::string ArgText(const JavaValue& v, const std::string& objectKind) {
    return std::visit(
        [&](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, JavaNull>) return "null";
            else if constexpr (std::is_same_v<T, bool>) return x ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) return std::to_string(x);
            else if constexpr (std::is_same_v<T, std::string>) return x;
            else if constexpr (std::is_same_v<T, JavaRef>) return objectKind;
            else return Join(x);
        },
        v);
}
}  // namespace

JavaValue AndroidDevice::GetStatic(JavaRef cls, const std::string& field) {
    // Get runs before Record, so a read through an unknown reference throws without leaving an
    // entry.
    const Object& c = Get(cls);
    Record(field);
    try {
        ThrowIfFaulted(field);
        if (c.className == kVersion && field == "SDK_INT") return static_cast<std::int32_t>(apiLevel);
        if (c.className == kPlayerClass && field == "currentActivity") {
            if (!activityRunning) return JavaNull{};
            return New(Kind::Activity, kActivity);
        }
        if (c.className == kEffect) {
            if (field == "DEFAULT_AMPLITUDE") return static_cast<std::int32_t>(defaultAmplitude);
            // Below API 29 these names fall through to NoSuchFieldError, while DEFAULT_AMPLITUDE
            // can still be read.
            if (apiLevel >= 29) {
                if (field == "EFFECT_CLICK") return std::int32_t{0};
                if (field == "EFFECT_DOUBLE_CLICK") return std::int32_t{1};
                if (field == "EFFECT_TICK") return std::int32_t{2};
                if (field == "EFFECT_HEAVY_CLICK") return std::int32_t{5};
            }
        }
        throw AndroidJavaException("java.lang.NoSuchFieldError", "no static field " + field + " in class " + c.className);
    } catch (const AndroidJavaException& e) {
        calls.back() += " -> " + e.javaClass;
        throw;
    }
}

JavaValue AndroidDevice::CallStatic(JavaRef cls, const std::string& method, const std::vector<JavaValue>& args) {
    return Dispatch(Get(cls), method, args, true);
}

JavaValue AndroidDevice::Call(JavaRef object, const std::string& method, const std::vector<JavaValue>& args) {
    return Dispatch(Get(object), method, args, false);
}

JavaValue AndroidDevice::Dispatch(const Object& target, const std::string& method, const std::vector<JavaValue>& args,
                                  bool isStatic) {
    std::string text = method + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) text += ',';
        text += ArgText(args[i], IsEffect(args[i]) ? "effect" : "object");
    }
    Record(text + ")");
    const Kind kind = target.kind;
    const std::string className = target.className;
    try {
        // The fault comes before any signature check, so an armed member fails, and uses up its
        // fault, even when its arguments match nothing.
        ThrowIfFaulted(method);
        const std::string sig = Signature(args);
        // The static flag and the object's kind must both fit: createOneShot called on an effect
        // instance ends in NoMethod.
        if (isStatic && kind == Kind::Class && className == kEffect) return EffectFactory(method, args);
        if (!isStatic && kind == Kind::Activity && method == "getSystemService" && sig == "S;") {
            if (std::get<std::string>(args[0]) != "vibrator") return JavaNull{};
            return New(Kind::Vibrator, kVibrator);
        }
        if (!isStatic && kind == Kind::Vibrator) return VibratorCall(method, args);
        // Thrown inside the try, so an unmatched call also gets its exception class added to the
        // record.
        NoMethod(className, method, args);
    } catch (const AndroidJavaException& e) {
        calls.back() += " -> " + e.javaClass;
        throw;
    }
}

JavaValue AndroidDevice::EffectFactory(const std::string& method, const std::vector<JavaValue>& args) {
    const std::string sig = Signature(args);
    // The default amplitude passes whatever its number. Otherwise a one-shot takes 1 to 255 and a
    // waveform entry 0 to 255, so with the default at 255 a 0 is refused in the first and accepted
    // in the second.
    auto amplitudeOk = [&](std::int32_t a, bool zeroAllowed) {
        return a == defaultAmplitude || (a >= (zeroAllowed ? 0 : 1) && a <= 255);
    };
    if (method == "createOneShot" && sig == "J;I;") {
        const auto ms = std::get<std::int64_t>(args[0]);
        const auto amplitude = std::get<std::int32_t>(args[1]);
        if (ms <= 0) throw AndroidJavaException(kIllegal, "timing must be positive, got " + std::to_string(ms));
        if (!amplitudeOk(amplitude, false)) {
            throw AndroidJavaException(kIllegal, "amplitude must either be DEFAULT_AMPLITUDE, or between 1 and 255 "
                                                 "inclusive (amplitude=" + std::to_string(amplitude) + ")");
        }
        return New(Kind::Effect, kEffect);
    }
    // The forms with N are let in so that a null array becomes a NullPointerException below rather
    // than NoSuchMethodError.
    if (method == "createWaveform" && (sig == "[J;I;" || sig == "[J;[I;I;" || sig == "N;I;" || sig == "N;[I;I;" ||
                                       sig == "[J;N;I;")) {
        // Must come before the std::get calls, which would throw std::bad_variant_access on a
        // null.
        if (std::holds_alternative<JavaNull>(args[0]) || (args.size() == 3 && std::holds_alternative<JavaNull>(args[1])))
            throw AndroidJavaException("java.lang.NullPointerException", "createWaveform: a null array");
        const auto& timings = std::get<std::vector<std::int64_t>>(args[0]);
        // Every accepted form ends in an int, so the last argument is the repeat index with or
        // without amplitudes.
        const auto repeat = std::get<std::int32_t>(args.back());
        if (timings.empty()) throw AndroidJavaException(kIllegal, "timing array must not be empty");
        if (std::any_of(timings.begin(), timings.end(), [](std::int64_t t) { return t < 0; }))
            throw AndroidJavaException(kIllegal, "timings must all be >= 0, got " + Join(timings));
        // Zeros may stand beside a non-zero entry: {0,50} passes and {0,0} throws. An empty array
        // has to be caught earlier, because all_of is true for an empty range.
        if (std::all_of(timings.begin(), timings.end(), [](std::int64_t t) { return t == 0; }))
            throw AndroidJavaException(kIllegal, "at least one timing must be non-zero");
        if (args.size() == 3) {
            const auto& amplitudes = std::get<std::vector<std::int32_t>>(args[1]);
            if (amplitudes.size() != timings.size())
                throw AndroidJavaException(kIllegal, "timing and amplitude arrays must be of equal length");
            for (std::int32_t a : amplitudes) {
                if (!amplitudeOk(a, true))
                    throw AndroidJavaException(kIllegal, "amplitudes must all be DEFAULT_AMPLITUDE or between 0 and 255, got " + Join(amplitudes));
            }
        }
        // With three timings, -1 to 2 pass and 3 throws. The cast keeps the comparison signed;
        // against an unsigned size, -1 would turn into a huge number.
        if (repeat < -1 || repeat >= static_cast<std::int32_t>(timings.size()))
            throw AndroidJavaException(kIllegal, "repeat index must be within the bounds of the timings array (repeat=" +
                                                     std::to_string(repeat) + ")");
        return New(Kind::Effect, kEffect);
    }
    if (method == "createPredefined" && sig == "I;" && apiLevel >= 29) {
        const auto id = std::get<std::int32_t>(args[0]);
        if (id != 0 && id != 1 && id != 2 && id != 5) throw AndroidJavaException(kIllegal, "Unknown prebaked effect type (value=" + std::to_string(id) + ")");
        return New(Kind::Effect, kEffect);
    }
    NoMethod(kEffect, method, args);
}

JavaValue AndroidDevice::VibratorCall(const std::string& method, const std::vector<JavaValue>& args) {
    const std::string sig = Signature(args);
    if (method == "hasVibrator" && sig.empty()) return vibratorPresent;
    // Both facts must hold, so a phone without a vibrator answers false whatever amplitudeControl
    // says.
    if (method == "hasAmplitudeControl" && sig.empty() && apiLevel >= 26) return vibratorPresent && amplitudeControl;
    if (method == "cancel" && sig.empty()) return JavaNull{};
    if (method == "vibrate") {
        // Without vibrator hardware Android accepts the request and nothing moves.
        if (sig == "J;") return JavaNull{};
        if (sig == "[J;I;") {
            const auto& pattern = std::get<std::vector<std::int64_t>>(args[0]);
            const auto repeat = std::get<std::int32_t>(args[1]);
            // Only the upper bound is checked, so a negative repeat passes even with an empty
            // pattern, while repeat 0 on an empty pattern throws.
            if (repeat >= static_cast<std::int32_t>(pattern.size()))
                throw AndroidJavaException("java.lang.ArrayIndexOutOfBoundsException",
                                           "length=" + std::to_string(pattern.size()) + "; index=" + std::to_string(repeat));
            return JavaNull{};
        }
        // L; fits any object reference, so IsEffect is needed to turn away others, such as an
        // activity, which go on to NoMethod.
        if (sig == "L;" && apiLevel >= 26 && IsEffect(args[0])) return JavaNull{};
    }
    NoMethod(kVibrator, method, args);
}

}  // namespace platform::android
