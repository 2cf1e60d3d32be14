#pragma once
// Which unit and format an AdMob ad was requested for, so that a later paid
// event can be reported with them.
#include <string>

#include "monetization/ads/AdType.h"

namespace monetization {

class AdmobImpressionData {
public:
    AdmobImpressionData() = default;
    AdmobImpressionData(std::string unit, AdType type) : unit(std::move(unit)), type(type) {}
    const std::string& adUnit() const { return unit; }
    AdType adType() const { return type; }

private:
    std::string unit;
    AdType type = AdType::Banner;
};

}  // namespace monetization
