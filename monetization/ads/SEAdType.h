/*
 * Declares SolarEngine's ad types, the paid-event destinations, and the name list that the
 * EnumInfo lookups read for the ad types.
 */
#pragma once
// SolarEngine's ad types (the integer is what SolarEngine receives) and the
// two destinations of a paid event.
#include <array>
#include <utility>

#include "monetization/ads/EnumInfo.h"

namespace monetization {

enum class SEAdType {
    Other = 0,
    Rewarded_Video_Ads = 1,
    Splash_Ads = 2,
    Interstitial_Ads = 3,
    Full_Screen_Videos = 4,
    Banner_Ads = 5,
    In_Feed_Ads = 6,
    Native_Video_Ads = 7,
    Playable_Ads = 8,
    Pre_movie_Ads = 9,
    Mrec = 10
};

enum class PaidEventsSDKs { Firebase = 1, SolarEngine = 2 };

template <>
struct EnumInfo<SEAdType> {
    // A new type needs an entry here, in value order, and a larger array size; without one
    // EnumName returns "" and EnumPosition -1. The values run from 0 without gaps, so each
    // position equals its number: Mrec is 10 in both.
    static constexpr std::array<std::pair<SEAdType, const char*>, 11> entries{{
        {SEAdType::Other, "Other"}, {SEAdType::Rewarded_Video_Ads, "Rewarded_Video_Ads"},
        {SEAdType::Splash_Ads, "Splash_Ads"}, {SEAdType::Interstitial_Ads, "Interstitial_Ads"},
        {SEAdType::Full_Screen_Videos, "Full_Screen_Videos"}, {SEAdType::Banner_Ads, "Banner_Ads"},
        {SEAdType::In_Feed_Ads, "In_Feed_Ads"}, {SEAdType::Native_Video_Ads, "Native_Video_Ads"},
        {SEAdType::Playable_Ads, "Playable_Ads"}, {SEAdType::Pre_movie_Ads, "Pre_movie_Ads"},
        {SEAdType::Mrec, "Mrec"}}};
};

}  // namespace monetization
