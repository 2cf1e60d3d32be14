#pragma once
// The ads library's calls into the analytics side: the events tracker's ad
// reports and start-up steps, Firebase's start and its analytics event, and
// SolarEngine's impression record. One place, so that the adapters, the
// manager and revenue reporting share one path to each service, and each
// call is skipped quietly when its service is not there.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "monetization/ads/AdType.h"

namespace monetization {

enum class AdImpressionStatus { Show, Close, Clicked, Failed };

struct RevenueParameter {
    std::string name;
    std::variant<std::string, double> value;
};

// SolarEngine's ad-impression record, field by field.
struct AdImpressionRecord {
    std::string ad_platform;
    std::string mediation_platform;
    std::string ad_appid;
    std::string ad_id;
    std::int32_t ad_type = 0;
    double ad_ecpm = 0;
    std::string currency_type;
    bool is_rendered = false;
};

class AdServices {
public:
    static void TrackAdImpressionStatus(AdImpressionStatus status, AdType type, int value, const std::string& network,
                                        const std::string& subNetwork, const std::string& placement);
    static void FailtoLoad(const std::string& network, AdType type, const std::string& reason);
    static void TrackEvent(const std::string& name);
    static void StartFirebase();
    static void StartSolarEngine();
    static void ReportRamSize(int ramSize);
    static bool FirebaseReady();
    static bool SolarEngineReady();
    static void SendFirebaseEvent(const std::string& name, const std::vector<RevenueParameter>& parameters);
    static void SendSolarEngineImpression(const AdImpressionRecord& record);
};

}  // namespace monetization
