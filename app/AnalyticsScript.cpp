/*
 * Registers script commands that change the service settings of the current device session.
 * Arguments are checked first, mostly by shared rules built with CheckArguments, and the action
 * then writes straight into the settings that Settings() returns. A session therefore has to be
 * open when a command runs, though not when it is registered.
 */
#include "app/AnalyticsScript.h"

#include <stdexcept>

#include "app/ScriptExtensions.h"
#include "platform/common/DeviceSession.h"

namespace app {
namespace {
// Looks the session up on every call, so a command affects whichever session is current at that
// moment. With none open it throws, which fails the command.
platform::ServiceSettings& Settings() {
    platform::DeviceSession* session = platform::DeviceSession::Current();
    if (!session) throw std::runtime_error("no device session is open");
    return session->Settings();
}
}  // namespace

void RegisterAnalyticsScript() {
    AddScriptExtension("analytics.firebase",
                       {1, 1, "analytics.firebase available|unavailable",
                        CheckArguments({{"STATUS", OneOf({"available", "unavailable"})}}),
                        [](engine::Engine&, const auto& a) {
                            Settings().firebaseStatus = a[0].text == "available"
                                                            ? platform::DependencyStatus::Available
                                                            : platform::DependencyStatus::UnavailableOther;
                        }});
    AddScriptExtension("analytics.latency",
                       {2, 2, "analytics.latency firebase|bytebrew|solarengine SECONDS",
                        CheckArguments({{"SERVICE", OneOf({"firebase", "bytebrew", "solarengine"})},
                                        {"SECONDS", Seconds()}}),
                        [](engine::Engine&, const auto& a) {
                            // Seconds() has already vetted the text, so the 0.0 is only a
                            // fallback.
                            const double seconds = ParseNumber(a[1].text).value_or(0.0);
                            // The conditional below selects a field, not a value, and the
                            // assignment writes to it; its last branch is solarengine.
                            platform::ServiceSettings& s = Settings();
                            (a[0].text == "firebase" ? s.firebaseLatency
                             : a[0].text == "bytebrew" ? s.byteBrewLatency
                                                       : s.solarEngineLatency) = seconds;
                        }});
    // Only KEY is checked, so an empty VALUE is accepted. Setting the same key again replaces its
    // value.
    AddScriptExtension("remote.set", {2, 2, "remote.set KEY VALUE",
                                      [](const auto& a) { return a[0].text.empty() ? std::string("KEY is empty") : ""; },
                                      [](engine::Engine&, const auto& a) { Settings().remoteValues[a[0].text] = a[1].text; }});
    AddScriptExtension("remote.fetch", {1, 1, "remote.fetch ok|fail",
                                        CheckArguments({{"RESULT", OneOf({"ok", "fail"})}}),
                                        [](engine::Engine&, const auto& a) { Settings().fetchSucceeds = a[0].text == "ok"; }});
}

}  // namespace app
