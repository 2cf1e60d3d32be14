#pragma once
// The events tracker's channel selection (its names appear in log lines).
#include <array>
#include <utility>

#include "monetization/ads/EnumInfo.h"

namespace monetization {

enum class EventsTrackerSDKType { None = 0, GameAnalytics = 1, GoogleAnalytics = 2 };

template <>
struct EnumInfo<EventsTrackerSDKType> {
    static constexpr std::array<std::pair<EventsTrackerSDKType, const char*>, 3> entries{{
        {EventsTrackerSDKType::None, "None"},
        {EventsTrackerSDKType::GameAnalytics, "GameAnalytics"},
        {EventsTrackerSDKType::GoogleAnalytics, "GoogleAnalytics"},
    }};
};

}  // namespace monetization
