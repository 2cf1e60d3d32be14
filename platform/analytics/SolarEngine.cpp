/*
 * Static entry points act on the one SDK object held by the current device session, and do nothing
 * when there is no session. The calls build on each other: pre-initialisation stores the key,
 * initialisation compares against it and starts a timed task, and impressions become JSON
 * parameters handed to the session's ledger.
 */
#include "platform/analytics/SolarEngine.h"

#include "engine/core/Log.h"
#include "platform/common/DeviceSession.h"

namespace platform {

void SolarEngine::PreInitSeSDK(const std::string& appKey) {
    DeviceSession* session = DeviceSession::Current();
    if (!session) return;
    if (appKey.empty()) {
        engine::Log::Error("SolarEngine: preInit needs an app key");
        return;
    }
    SolarEngine& sdk = session->SolarEngineSdk();
    sdk.preInitialized = true;
    sdk.appKey = appKey;
}

void SolarEngine::Initialize(const std::string& appKey, const SolarEngineConfig& config) {
    DeviceSession* session = DeviceSession::Current();
    if (!session) return;
    SolarEngine& sdk = session->SolarEngineSdk();
    // The key is never logged: it identifies the studio's account.
    if (!sdk.preInitialized) {
        engine::Log::Error("SolarEngine: initialize called before preInit; the SDK stays off");
        return;
    }
    // A mismatch changes no state, so a retry can succeed: after preInit "a", initialize "b"
    // fails, but preInit "b" and then initialize "b" passes.
    if (appKey.empty() || appKey != sdk.appKey) {
        engine::Log::Error("SolarEngine: initialize with an app key that differs from preInit's; the SDK stays off");
        return;
    }
    // A repeated valid call keeps the first configuration and does not restart the latency.
    if (sdk.initializeRequested) return;
    sdk.initializeRequested = true;
    sdk.config = config;
    sdk.initialization =
        ServiceTask<bool>::Run(session->SolarEngineWorker(), session->Settings().solarEngineLatency, [] { return true; });
}

bool SolarEngine::IsInitialized() {
    DeviceSession* session = DeviceSession::Current();
    if (!session) return false;
    const ServiceTask<bool>& task = session->SolarEngineSdk().initialization;
    // Completion is tested first, so the result is not read while the task is still running.
    return task.IsCompleted() && task.Result();
}

void SolarEngine::TrackAdImpression(const SolarEngineImpression& record) {
    DeviceSession* session = DeviceSession::Current();
    if (!session) return;
    if (!session->SolarEngineSdk().initializeRequested) {
        engine::Log::Warning("SolarEngine: not initialised; ad impression dropped");
        return;
    }
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    params["ad_platform"] = record.ad_platform;
    params["mediation_platform"] = record.mediation_platform;
    // An unset optional is written as an explicit null, so the key is present in each record.
    params["ad_appid"] = record.ad_appid ? nlohmann::ordered_json(*record.ad_appid) : nlohmann::ordered_json(nullptr);
    params["ad_id"] = record.ad_id;
    params["ad_type"] = record.ad_type;
    params["ad_ecpm"] = record.ad_ecpm;
    params["currency_type"] = record.currency_type;
    params["is_rendered"] = record.is_rendered;
    nlohmann::ordered_json custom = nlohmann::ordered_json::object();
    // The map iterates in key order and the ordered JSON keeps insertion order, so properties set
    // as "b", "a" are stored as "a", "b".
    for (const auto& [k, v] : record.customProperties) custom[k] = v;
    params["customProperties"] = custom;
    params["checkId"] = record.checkId ? nlohmann::ordered_json(*record.checkId) : nlohmann::ordered_json(nullptr);
    session->Ledger().Accept(EventLedger::kSolarEngine, "ad_impression", std::move(params), session->GameTimeForEvent());
}

}  // namespace platform
