/*
 * Registers two callbacks that read the current device session when they run, not at registration,
 * so a session created later is still seen.
 */
#include "content/AnalyticsSnapshot.h"

#include "engine/core/ScenarioHooks.h"
#include "platform/common/DeviceSession.h"

namespace content {

void RegisterAnalyticsSnapshot() {
    engine::ScenarioHooks::AddSnapshotSection("analytics", [] {
        platform::DeviceSession* session = platform::DeviceSession::Current();
        // Without a session this section is null, whereas the toasts section is an empty array.
        return session ? session->Ledger().Describe() : nlohmann::ordered_json(nullptr);
    });
    engine::ScenarioHooks::AddSnapshotSection("platform.toasts", [] {
        platform::DeviceSession* session = platform::DeviceSession::Current();
        return session ? nlohmann::ordered_json(session->Toasts()) : nlohmann::ordered_json::array();
    });
}

}  // namespace content
