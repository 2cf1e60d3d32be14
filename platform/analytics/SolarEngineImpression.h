/*
 * Plain data that TrackAdImpression copies into an event's JSON parameters; the two optional
 * fields become null there when unset, and no value is checked here.
 */
#pragma once
// SolarEngine's ad-impression record, filled field by field.
#include <map>
#include <optional>
#include <string>

namespace platform {

struct SolarEngineImpression {
    std::string ad_platform;
    std::string mediation_platform;
    std::optional<std::string> ad_appid;
    std::string ad_id;
    int ad_type = 0;
    double ad_ecpm = 0.0;
    std::string currency_type;
    bool is_rendered = false;
    std::map<std::string, std::string> customProperties;
    std::optional<std::string> checkId;
};

}  // namespace platform
