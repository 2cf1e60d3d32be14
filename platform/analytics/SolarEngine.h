#pragma once
// SolarEngine: pre-initialisation with the app key, initialisation with the
// key and a configuration, and ad-impression records (trackIAI). The SDK is
// ready once the service's latency has passed after a valid initialisation
// (pre-initialised, the same non-empty key). Records are accepted from the
// moment a valid initialisation was asked for (the SDK buffers them until it
// is ready); before that, or after an invalid one, they are dropped with a
// warning.
#include <string>

#include "platform/analytics/SolarEngineImpression.h"
#include "platform/common/ServiceTask.h"

namespace platform {

struct SolarEngineConfig {
    bool logEnabled = false;
    bool isDebugModel = false;
    bool isGDPRArea = false;
    bool adPersonalizationEnabled = false;
    bool adUserDataEnabled = false;
    bool enable2GReporting = true;
    bool isCoppaEnabled = false;
    bool isKidsAppEnabled = false;
};

class SolarEngine {
public:
    static void PreInitSeSDK(const std::string& appKey);
    static void Initialize(const std::string& appKey, const SolarEngineConfig& config);
    static bool IsInitialized();
    static void TrackAdImpression(const SolarEngineImpression& record);

    bool preInitialized = false;
    bool initializeRequested = false;  // a valid initialisation was asked for
    std::string appKey;
    SolarEngineConfig config;

private:
    ServiceTask<bool> initialization;
};

}  // namespace platform
