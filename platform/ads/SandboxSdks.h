#pragma once
// One reset for the whole ad sandbox: behaviour, records, pending
// deliveries and both SDKs' state (listeners included). Tests and each
// scenario run start from it.
namespace platform::ads {
void ResetSandboxSdks();
}
