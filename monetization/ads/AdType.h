#pragma once
// The advertisement formats shared by the ads manager, the networks and the
// events tracker.
#include <array>
#include <utility>

#include "monetization/ads/EnumInfo.h"

namespace monetization {

enum class AdType { Banner = 0, Mrec = 1, Interstitial = 2, Rewarded = 3, AppOpen = 4, NativeAd = 5 };

template <>
struct EnumInfo<AdType> {
    static constexpr std::array<std::pair<AdType, const char*>, 6> entries{{
        {AdType::Banner, "Banner"},
        {AdType::Mrec, "Mrec"},
        {AdType::Interstitial, "Interstitial"},
        {AdType::Rewarded, "Rewarded"},
        {AdType::AppOpen, "AppOpen"},
        {AdType::NativeAd, "NativeAd"},
    }};
};

}  // namespace monetization
