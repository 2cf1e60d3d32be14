/*
 * Stands in for the ByteBrew SDK of the current DeviceSession. Initialisation runs as a delayed
 * task on the session's worker, and events go to the session's ledger only once that task has
 * completed. Without a current session, calls do nothing.
 */
#include "platform/analytics/ByteBrew.h"

#include "engine/core/Log.h"
#include "platform/common/DeviceSession.h"

namespace platform {

void ByteBrew::InitializeByteBrew() {
    DeviceSession* session = DeviceSession::Current();
    if (!session) return;
    ByteBrew& sdk = session->ByteBrewSdk();
    // Counts repeated calls too, as it comes before the early return.
    ++sdk.initializeCalls;
    if (sdk.initialization.Valid()) return;  // already initialising or initialised
    sdk.initialization =
        ServiceTask<bool>::Run(session->ByteBrewWorker(), session->Settings().byteBrewLatency, [] { return true; });
}

bool ByteBrew::IsByteBrewInitialized() {
    DeviceSession* session = DeviceSession::Current();
    if (!session) return false;
    const ServiceTask<bool>& task = session->ByteBrewSdk().initialization;
    return task.IsCompleted() && task.Result();
}

namespace {
void Accept(const std::string& name, nlohmann::ordered_json params) {
    DeviceSession* session = DeviceSession::Current();
    if (!session) return;
    if (!ByteBrew::IsByteBrewInitialized()) {
        engine::Log::Warning("ByteBrew: not initialised; event '" + name + "' dropped");
        return;
    }
    session->Ledger().Accept(EventLedger::kByteBrew, name, std::move(params), session->GameTimeForEvent());
}
}  // namespace

// Null parameters mark an event sent without a map; an empty map gives an empty object instead.
void ByteBrew::NewCustomEvent(const std::string& name) { Accept(name, nullptr); }

void ByteBrew::NewCustomEvent(const std::string& name, const TextMap& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A repeated key keeps its first place but takes the last value.
    for (const auto& [key, value] : parameters) params[key] = value;
    Accept(name, std::move(params));
}

}  // namespace platform
