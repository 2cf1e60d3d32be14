/*
 * Turns vibrate requests into calls on the Android vibrator, in the form that the system's API
 * level understands. Each request first runs Initialize, which fills the static handles and values
 * once, then checks for a vibrator, cancels the running vibration if asked, and builds an effect
 * or falls back to the older call. HasVibrator, HasAmplitudeControl and Cancel do not initialise
 * anything, so before the first request they find an empty handle and answer false or do nothing.
 */
#include "game/feedback/AndroidHapticManagerNew.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/android/AndroidDevice.h"

namespace game {

using platform::android::AndroidJavaClass;
using platform::android::AndroidJavaObject;
using platform::android::JavaNull;
using platform::android::JavaValue;

std::int32_t AndroidHapticManagerNew::PredefinedEffect::EFFECT_CLICK = 0;
std::int32_t AndroidHapticManagerNew::PredefinedEffect::EFFECT_DOUBLE_CLICK = 0;
std::int32_t AndroidHapticManagerNew::PredefinedEffect::EFFECT_HEAVY_CLICK = 0;
std::int32_t AndroidHapticManagerNew::PredefinedEffect::EFFECT_TICK = 0;

logLevel AndroidHapticManagerNew::LogLevel = logLevel::Disabled;
AndroidJavaObject AndroidHapticManagerNew::vibrator;
AndroidJavaClass AndroidHapticManagerNew::vibrationEffectClass;
std::int32_t AndroidHapticManagerNew::defaultAmplitude = 255;
// Below both API thresholds, so until the real level is read no check lets a newer call through.
std::int32_t AndroidHapticManagerNew::ApiLevel = 1;
bool AndroidHapticManagerNew::isInitialized = false;

namespace {
// Below these levels the system lacks the Java class or method: createOneShot and createWaveform
// need 26, createPredefined needs 29.
constexpr int kEffectsApi = 26;
constexpr int kPredefinedApi = 29;

// Used for log text: a missing list reads "null" and an empty one reads as nothing, so the two can
// be told apart.
template <class T>
std::string Joined(const std::optional<std::vector<T>>& values) {
    if (!values) return "null";
    std::string s;
    for (std::size_t i = 0; i < values->size(); ++i) {
        if (i) s += ", ";
        s += std::to_string((*values)[i]);
    }
    return s;
}

// A whole 32-bit number with optional sign and surrounding blanks, else nothing.
std::optional<std::int32_t> ParseInt32(const std::string& text) {
    std::size_t i = 0, end = text.size();
    while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Blank text or a sign on its own leaves no digits, which is not a number.
    if (i == end) return std::nullopt;
    std::int64_t value = 0;
    for (; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
        // One past the maximum is let through because -2147483648 is valid; the range check after
        // the sign is applied then refuses 2147483648 without a minus.
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// The casts to unsigned char are needed because isspace is undefined for negative values, which a
// plain char can hold. Text of blanks alone gives an empty string.
std::string Trimmed(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}
}  // namespace

// Information passes at both Info and Warning, warnings at Warning alone, so Warning is the
// setting that shows everything.
void AndroidHapticManagerNew::logAuto(const std::string& text, logLevel level) {
    if (text.empty()) return;
    if (level == logLevel::Warning) {
        if (LogLevel == logLevel::Warning) engine::Log::Warning(text);
    } else if (LogLevel == logLevel::Info || LogLevel == logLevel::Warning) {
        engine::Log::Info(text);
    }
}

void AndroidHapticManagerNew::Initialize() {
    if (isInitialized) return;
    // isInitialized stays false on this path, so the test is made again on each request.
    if (!engine::Engine::HasCurrent() || !engine::Engine::Current().Device().IsAndroid()) return;
    // The handles are kept only once everything is read; an error on the way
    // releases what was made (the locals) and reaches the caller.
    AndroidJavaClass version("android.os.Build$VERSION");
    // Written straight to the static, unlike the other values, so it can already hold the device's
    // level when a later step throws. The next attempt reads it again.
    ApiLevel = version.GetStatic<std::int32_t>("SDK_INT");
    AndroidJavaClass player(platform::android::AndroidDevice::kPlayerClass);
    AndroidJavaObject activity = player.GetStatic<AndroidJavaObject>("currentActivity");
    AndroidJavaObject service;
    AndroidJavaClass effects;
    // These locals start from the current statics, so a value that is not read below, such as the
    // effect ids under API 29, is stored back unchanged.
    std::int32_t amplitude = defaultAmplitude;
    std::int32_t click = PredefinedEffect::EFFECT_CLICK, doubleClick = PredefinedEffect::EFFECT_DOUBLE_CLICK;
    std::int32_t heavyClick = PredefinedEffect::EFFECT_HEAVY_CLICK, tick = PredefinedEffect::EFFECT_TICK;
    // Without an activity the set-up still completes, with an empty vibrator handle for which
    // HasVibrator answers false.
    if (activity) {
        service = activity.Call<AndroidJavaObject>("getSystemService", "vibrator");
        if (ApiLevel >= kEffectsApi) {
            effects = AndroidJavaClass("android.os.VibrationEffect");
            amplitude = std::clamp(effects.GetStatic<std::int32_t>("DEFAULT_AMPLITUDE"), 1, 255);
        }
        // `effects` is already loaded here, since any level that passes this check also passed the
        // one for 26.
        if (ApiLevel >= kPredefinedApi) {
            click = effects.GetStatic<std::int32_t>("EFFECT_CLICK");
            doubleClick = effects.GetStatic<std::int32_t>("EFFECT_DOUBLE_CLICK");
            heavyClick = effects.GetStatic<std::int32_t>("EFFECT_HEAVY_CLICK");
            tick = effects.GetStatic<std::int32_t>("EFFECT_TICK");
        }
    }
    vibrator = std::move(service);
    vibrationEffectClass = std::move(effects);
    defaultAmplitude = amplitude;
    PredefinedEffect::EFFECT_CLICK = click;
    PredefinedEffect::EFFECT_DOUBLE_CLICK = doubleClick;
    PredefinedEffect::EFFECT_HEAVY_CLICK = heavyClick;
    PredefinedEffect::EFFECT_TICK = tick;
    logAuto("Vibration component initialized", logLevel::Info);
    isInitialized = true;
}

// The handle is tested first, so an empty one gives false without a bridge call.
bool AndroidHapticManagerNew::HasVibrator() { return vibrator && vibrator.Call<bool>("hasVibrator"); }

bool AndroidHapticManagerNew::HasAmplitudeControl() {
    // The level is checked before the call because hasAmplitudeControl itself exists only from API
    // 26.
    return HasVibrator() && ApiLevel >= kEffectsApi && vibrator.Call<bool>("hasAmplitudeControl");
}

void AndroidHapticManagerNew::Cancel() {
    if (HasVibrator()) vibrator.Call("cancel");
}

void AndroidHapticManagerNew::Vibrate(std::int64_t milliseconds, std::int32_t amplitude, bool cancel) {
    try {
        Initialize();
        // Initialize returns nothing, so the flag is how a request learns whether it may go on.
        if (!isInitialized || !HasVibrator()) return;
        if (cancel) Cancel();
        // The older call has no amplitude parameter, so the requested strength is dropped here.
        if (ApiLevel < kEffectsApi) {
            vibrator.Call("vibrate", milliseconds);
            return;
        }
        // createOneShot takes no amplitude of 0, hence the separate branch for it. For example,
        // 300 and -1 become 255, 0 becomes defaultAmplitude, and 120 stays 120.
        if (amplitude < -1 || amplitude > 255 || amplitude == -1) {
            amplitude = 255;
        } else if (amplitude == 0) {
            amplitude = defaultAmplitude;
        }
        if (!HasAmplitudeControl()) amplitude = 255;
        AndroidJavaObject effect = vibrationEffectClass.CallStatic<AndroidJavaObject>("createOneShot", milliseconds, amplitude);
        vibrator.Call("vibrate", effect);
    } catch (const std::exception& e) {
        // Goes directly to the engine's log, not through logAuto, so the text appears even when
        // LogLevel is Disabled.
        engine::Log::Info(e.what());
    }
}

void AndroidHapticManagerNew::Vibrate(const std::optional<std::vector<std::int64_t>>& pattern,
                                      std::optional<std::vector<std::int32_t>> amplitudes, std::int32_t repeat,
                                      bool cancel) {
    // Built before the amplitudes are clamped or dropped, so each message shows the request as the
    // caller made it.
    const std::string prefix = "Vibrate ((" + Joined(pattern) + "), (" + Joined(amplitudes) + "), " +
                               std::to_string(repeat) + ", " + (cancel ? "True" : "False") + ")";
    Initialize();
    if (!isInitialized) {
        logAuto(prefix + ": Not initialized", logLevel::Warning);
        return;
    }
    if (!HasVibrator()) {
        logAuto(prefix + ": Device doesn't have Vibrator", logLevel::Warning);
        return;
    }
    if (amplitudes) {
        // createWaveform needs one amplitude for each duration. With 4 durations and 3 amplitudes
        // the pattern still plays, but without amplitudes. The clamping changes this method's own
        // copy, not the caller's list.
        if (pattern && amplitudes->size() == pattern->size()) {
            for (std::int32_t& a : *amplitudes) a = std::clamp(a, 1, 255);
        } else {
            logAuto(prefix + ": Length of Amplitudes array is not equal to Pattern array. Amplitudes will be ignored.",
                    logLevel::Warning);
            amplitudes.reset();
        }
    }
    if (cancel) Cancel();
    // A missing pattern reaches Java as null, which is distinct from an empty array.
    const JavaValue timings = pattern ? JavaValue{*pattern} : JavaValue{JavaNull{}};
    // The older pattern call cannot carry amplitudes, so they are left out here without a log
    // message.
    if (ApiLevel < kEffectsApi) {
        vibrator.Call("vibrate", timings, repeat);
        return;
    }
    if (amplitudes && !HasAmplitudeControl()) {
        logAuto(prefix + ": Device doesn't have Amplitude Control, but Amplitudes was set", logLevel::Warning);
        amplitudes.reset();
    }
    if (amplitudes) {
        AndroidJavaObject effect = vibrationEffectClass.CallStatic<AndroidJavaObject>("createWaveform", timings, *amplitudes, repeat);
        vibrator.Call("vibrate", effect);
        logAuto(prefix + ": Effect with amplitudes called", logLevel::Info);
    } else {
        // Without amplitudes the durations alternate between off and on, starting with off: {0,
        // 100} vibrates at once for 100 ms. In the branch above each duration has its own strength
        // instead.
        AndroidJavaObject effect = vibrationEffectClass.CallStatic<AndroidJavaObject>("createWaveform", timings, repeat);
        vibrator.Call("vibrate", effect);
        logAuto(prefix + ": Effect called", logLevel::Info);
    }
}

void AndroidHapticManagerNew::VibratePredefined(std::int32_t effectId, bool cancel) {
    Initialize();
    // There is no fallback below API 29: the request is dropped without a log message.
    if (!isInitialized || !HasVibrator() || ApiLevel < kPredefinedApi) return;
    if (cancel) Cancel();
    AndroidJavaObject effect = vibrationEffectClass.CallStatic<AndroidJavaObject>("createPredefined", effectId);
    vibrator.Call("vibrate", effect);
}

std::vector<std::int64_t> AndroidHapticManagerNew::ParsePattern(const std::optional<std::string>& pattern) {
    std::vector<std::int64_t> out;
    if (!pattern) return out;
    const std::string text = Trimmed(*pattern);
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        const std::optional<std::int32_t> v = ParseInt32(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        // A bad, zero or negative entry is kept as 0, not left out, because an entry's position
        // decides whether it is a pause or a vibration. Since the loop adds an entry before it
        // looks for the end, empty text gives {0} and "10," gives {10, 0}.
        out.push_back(v && *v > 0 ? *v : 0);
        if (comma == std::string::npos) break;
        // After a trailing comma this equals the text's length, which substr accepts and answers
        // with an empty string.
        from = comma + 1;
    }
    return out;
}

nlohmann::ordered_json AndroidHapticManagerNew::Describe() {
    static const char* const levels[] = {"Disabled", "Info", "Warning"};
    nlohmann::ordered_json out;
    // Indexed by the enum's value, so `levels` must keep the order of logLevel.
    out["LogLevel"] = levels[static_cast<int>(LogLevel)];
    out["vibrator"] = vibrator ? nlohmann::ordered_json(vibrator.GetClassName()) : nlohmann::ordered_json(nullptr);
    out["vibrationEffectClass"] =
        vibrationEffectClass ? nlohmann::ordered_json(vibrationEffectClass.GetClassName()) : nlohmann::ordered_json(nullptr);
    out["defaultAmplitude"] = defaultAmplitude;
    out["ApiLevel"] = ApiLevel;
    out["isInitialized"] = isInitialized;
    out["PredefinedEffect"] = {{"EFFECT_CLICK", PredefinedEffect::EFFECT_CLICK},
                               {"EFFECT_DOUBLE_CLICK", PredefinedEffect::EFFECT_DOUBLE_CLICK},
                               {"EFFECT_HEAVY_CLICK", PredefinedEffect::EFFECT_HEAVY_CLICK},
                               {"EFFECT_TICK", PredefinedEffect::EFFECT_TICK}};
    return out;
}

void AndroidHapticManagerNew::ResetStatics() {
    // These values repeat the definitions at the top and must change together with them. Clearing
    // isInitialized makes the next request read the device again.
    LogLevel = logLevel::Disabled;
    vibrator.Dispose();
    vibrationEffectClass.Dispose();
    defaultAmplitude = 255;
    ApiLevel = 1;
    isInitialized = false;
    PredefinedEffect::EFFECT_CLICK = PredefinedEffect::EFFECT_DOUBLE_CLICK = 0;
    PredefinedEffect::EFFECT_HEAVY_CLICK = PredefinedEffect::EFFECT_TICK = 0;
}

}  // namespace game
