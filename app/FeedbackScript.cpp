/*
 * Registers script commands that change the simulated Android device while a script runs. Two
 * helpers cover the two kinds of argument, a whole number and on|off; each pairs a check, which
 * answers with an empty string or a complaint, with an action that hands the converted value to a
 * small setter. The setters write to the single AndroidDevice instance, and the activity switch
 * also updates the current device session.
 */
#include "app/FeedbackScript.h"

#include <string>

#include "app/ScriptExtensions.h"
#include "platform/android/AndroidActivity.h"
#include "platform/android/AndroidDevice.h"
#include "platform/common/DeviceSession.h"

namespace app {
namespace {
using platform::android::AndroidDevice;

// Accepts an optional minus sign and one to nine digits. "-5" passes; an empty string, a lone "-"
// and "+5" do not. Nine digits at most means 999999999, which fits a 32-bit int, so the later
// std::stoi cannot overflow.
bool IsWhole(const std::string& s) {
    std::size_t i = s.size() > 1 && s[0] == '-' ? 1 : 0;
    if (i == s.size() || s.size() - i > 9) return false;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
    }
    return true;
}

void AddNumber(const std::string& name, const std::string& usage, void (*set)(AndroidDevice&, int)) {
    AddScriptExtension(name, {1, 1, usage,
                              [](const std::vector<ScriptToken>& a) {
                                  // A quoted token is refused even if it holds digits. Both
                                  // lambdas read a[0] without testing the size, so they rely on
                                  // one argument being present.
                                  return !a[0].quoted && IsWhole(a[0].text) ? "" : "expected a whole number";
                              },
                              [set](engine::Engine&, const std::vector<ScriptToken>& a) {
                                  set(AndroidDevice::Instance(), std::stoi(a[0].text));
                              }});
}

void AddSwitch(const std::string& name, void (*set)(AndroidDevice&, bool)) {
    AddScriptExtension(name, {1, 1, name + " on|off",
                              [](const std::vector<ScriptToken>& a) {
                                  // Only these two words pass, which lets the action below treat
                                  // everything other than "on" as off.
                                  return !a[0].quoted && (a[0].text == "on" || a[0].text == "off") ? "" : "expected on or off";
                              },
                              [set](engine::Engine&, const std::vector<ScriptToken>& a) {
                                  set(AndroidDevice::Instance(), a[0].text == "on");
                              }});
}
}  // namespace

void RegisterFeedbackScript() {
    AddNumber("device.api", "device.api N", [](AndroidDevice& d, int v) { d.apiLevel = v; });
    AddNumber("device.defaultAmplitude", "device.defaultAmplitude N", [](AndroidDevice& d, int v) { d.defaultAmplitude = v; });
    AddSwitch("device.vibrator", [](AndroidDevice& d, bool on) { d.vibratorPresent = on; });
    AddSwitch("device.amplitude", [](AndroidDevice& d, bool on) { d.amplitudeControl = on; });
    // One activity for the vibrator and for the toasts' UI thread.
    AddSwitch("device.activity", [](AndroidDevice& d, bool on) {
        // The device flag is set in every case. The session's activity follows only if a session
        // is current and has one; otherwise the device flag alone changes.
        d.activityRunning = on;
        if (platform::DeviceSession* session = platform::DeviceSession::Current()) {
            if (auto activity = session->Activity()) activity->running = on;
        }
    });
}

}  // namespace app
