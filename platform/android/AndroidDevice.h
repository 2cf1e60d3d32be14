#pragma once
// The simulated Android phone behind our stand-in of the engine's Android
// bridge (AndroidJavaObject, AndroidJavaClass). It answers the members the
// game uses the way Android does, faults included:
//
//   android.os.Build$VERSION        static SDK_INT
//   the engine's player class       static currentActivity (null without a running activity)
//   activity                        getSystemService(String) ("vibrator": the vibrator, else null)
//   android.os.VibrationEffect      only from API 26; static DEFAULT_AMPLITUDE; from API 29 the
//                                   static EFFECT_CLICK (0), EFFECT_DOUBLE_CLICK (1), EFFECT_TICK (2),
//                                   EFFECT_HEAVY_CLICK (5) and createPredefined(int); createOneShot(long,int),
//                                   createWaveform(long[],int), createWaveform(long[],int[],int)
//   vibrator                        hasVibrator(), hasAmplitudeControl() (from API 26), cancel(),
//                                   vibrate(long), vibrate(long[],int), vibrate(VibrationEffect) (from API 26)
//
// An unknown class is java.lang.ClassNotFoundException, an unknown field
// java.lang.NoSuchFieldError, an unknown member or a wrong argument list
// java.lang.NoSuchMethodError, and the effect factories check their
// arguments as Android does (java.lang.IllegalArgumentException). Any member
// can be made to fail once with FailNext. The bridge works only while the
// engine's platform is Android.
//
// Every member call and static field read is recorded in order as text
// ("SDK_INT", "createOneShot(50,255)", "vibrate(effect)", "cancel()"; a call
// that threw ends with " -> " and the exception's class). Object handles are
// counted, so a caller can be checked for releasing what it created.
// Process-wide, like the phone it stands for.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/android/JavaValue.h"

namespace platform::android {

class AndroidDevice {
public:
    static constexpr const char* kPlayerClass = "com.kqstudio.engine.GamePlayer";
    static constexpr std::size_t kKeptCalls = 1000;

    static AndroidDevice& Instance();

    // The phone's facts; read by the members as they are called.
    int apiLevel = 33;
    bool vibratorPresent = true;
    bool amplitudeControl = true;
    int defaultAmplitude = 255;  // what VibrationEffect.DEFAULT_AMPLITUDE reads
    bool activityRunning = true;

    // Factory settings and an empty record (live handles stay as they are).
    void Reset();
    // The next call or read of `member` throws `javaClass` with `message`.
    void FailNext(const std::string& member, const std::string& javaClass = "java.lang.RuntimeException",
                  const std::string& message = "simulated failure");

    std::vector<std::string> Calls() const { return {calls.begin(), calls.end()}; }
    void ClearCalls() { calls.clear(); }
    // Object handles not yet released (classes included).
    std::size_t LiveHandles() const { return objects.size(); }

    // The bridge's entry points. Returned references are new handles that the
    // caller owns and releases.
    JavaRef FindClass(const std::string& name);
    JavaValue GetStatic(JavaRef cls, const std::string& field);
    JavaValue CallStatic(JavaRef cls, const std::string& method, const std::vector<JavaValue>& args);
    JavaValue Call(JavaRef object, const std::string& method, const std::vector<JavaValue>& args);
    JavaRef AddRef(JavaRef ref);
    void Release(JavaRef ref);
    std::string ClassOf(JavaRef ref) const;

private:
    enum class Kind { Class, Activity, Vibrator, Effect };
    struct Object {
        Kind kind = Kind::Class;
        std::string className;
        int refs = 1;
    };
    struct Fault {
        std::string javaClass, message;
    };

    JavaRef New(Kind kind, const std::string& className);
    const Object& Get(JavaRef ref) const;
    void Record(std::string text);
    void ThrowIfFaulted(const std::string& member);
    JavaValue Dispatch(const Object& target, const std::string& member, const std::vector<JavaValue>& args, bool isStatic);
    JavaValue EffectFactory(const std::string& method, const std::vector<JavaValue>& args);
    JavaValue VibratorCall(const std::string& method, const std::vector<JavaValue>& args);
    bool IsEffect(const JavaValue& v) const;

    std::map<std::uint64_t, Object> objects;
    std::uint64_t nextId = 1;
    std::deque<std::string> calls;
    std::map<std::string, Fault> faults;
};

}  // namespace platform::android
