#include "app/AnalyticsScript.h"

#include <cmath>
#include <stdexcept>

#include "app/ScriptExtensions.h"
#include "platform/common/DeviceSession.h"

namespace app {
namespace {
platform::ServiceSettings& Settings() {
    platform::DeviceSession* session = platform::DeviceSession::Current();
    if (!session) throw std::runtime_error("no device session is open");
    return session->Settings();
}

std::string OneOf(const std::string& value, std::initializer_list<const char*> allowed) {
    std::string list;
    for (const char* a : allowed) {
        if (value == a) return "";
        list += list.empty() ? a : std::string("|") + a;
    }
    return "expected " + list + ", got '" + value + "'";
}

bool ParseSeconds(const std::string& text, double& seconds) {
    try {
        std::size_t used = 0;
        seconds = std::stod(text, &used);
        return used == text.size() && std::isfinite(seconds) && seconds >= 0.0 && seconds <= 1e6;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

void RegisterAnalyticsScript() {
    AddScriptExtension("analytics.firebase",
                       {1, 1, "analytics.firebase available|unavailable",
                        [](const auto& a) { return OneOf(a[0].text, {"available", "unavailable"}); },
                        [](engine::Engine&, const auto& a) {
                            Settings().firebaseStatus = a[0].text == "available"
                                                            ? platform::DependencyStatus::Available
                                                            : platform::DependencyStatus::UnavailableOther;
                        }});
    AddScriptExtension("analytics.latency",
                       {2, 2, "analytics.latency firebase|bytebrew|solarengine SECONDS",
                        [](const auto& a) {
                            std::string why = OneOf(a[0].text, {"firebase", "bytebrew", "solarengine"});
                            double seconds = 0;
                            if (why.empty() && !ParseSeconds(a[1].text, seconds))
                                why = "SECONDS must be a number from 0 to 1000000, got '" + a[1].text + "'";
                            return why;
                        },
                        [](engine::Engine&, const auto& a) {
                            double seconds = 0;
                            ParseSeconds(a[1].text, seconds);
                            platform::ServiceSettings& s = Settings();
                            (a[0].text == "firebase" ? s.firebaseLatency
                             : a[0].text == "bytebrew" ? s.byteBrewLatency
                                                       : s.solarEngineLatency) = seconds;
                        }});
    AddScriptExtension("remote.set", {2, 2, "remote.set KEY VALUE",
                                      [](const auto& a) { return a[0].text.empty() ? std::string("KEY is empty") : ""; },
                                      [](engine::Engine&, const auto& a) { Settings().remoteValues[a[0].text] = a[1].text; }});
    AddScriptExtension("remote.fetch", {1, 1, "remote.fetch ok|fail",
                                        [](const auto& a) { return OneOf(a[0].text, {"ok", "fail"}); },
                                        [](engine::Engine&, const auto& a) { Settings().fetchSucceeds = a[0].text == "ok"; }});
}

}  // namespace app
