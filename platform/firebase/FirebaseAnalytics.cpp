/*
 * Passes analytics events to the device session's ledger, stamped with the session's game time.
 * Both LogEvent forms and SetUserProperty first go through Accepting, so one check decides for
 * them all whether an event is kept or dropped.
 */
#include "platform/firebase/FirebaseAnalytics.h"

#include "platform/common/DeviceSession.h"
#include "platform/firebase/FirebaseApp.h"

namespace platform {
namespace {
// Null when there is no session, the app is not available yet or collection is off; callers then
// drop the event without an error.
DeviceSession* Accepting() {
    DeviceSession* session = DeviceSession::Current();
    if (!session || !FirebaseApp::IsAvailable() || !session->AnalyticsCollection().load()) return nullptr;
    return session;
}
}  // namespace

void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    if (DeviceSession* session = DeviceSession::Current()) session->AnalyticsCollection().store(enabled);
}

bool FirebaseAnalytics::AnalyticsCollectionEnabled() {
    DeviceSession* session = DeviceSession::Current();
    return session && session->AnalyticsCollection().load();
}

void FirebaseAnalytics::LogEvent(const std::string& name) {
    if (DeviceSession* session = Accepting())
        session->Ledger().Accept(EventLedger::kFirebase, name, nullptr, session->GameTimeForEvent());
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
    DeviceSession* session = Accepting();
    if (!session) return;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const FirebaseParameter& p : parameters) {
        // Each value keeps its own JSON type, text, integer or floating point; a repeated
        // parameter name overwrites the earlier value.
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    }
    session->Ledger().Accept(EventLedger::kFirebase, name, std::move(params), session->GameTimeForEvent());
}

void FirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    DeviceSession* session = Accepting();
    if (!session) return;
    // A list of pairs that start with a string becomes a JSON object, not an array.
    nlohmann::ordered_json params = {{"name", name}, {"value", value}};
    session->Ledger().Accept(EventLedger::kFirebase, "set_user_property", std::move(params), session->GameTimeForEvent());
}

}  // namespace platform
