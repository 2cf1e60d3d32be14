/*
 * Gives each ads setting a numbered enumeration and, through a specialization of EnumInfo, a table
 * that pairs each enumerator with the text of its name. An enumeration and its table must be
 * changed together.
 */
#pragma once
// The enumerations of the ads settings: the network preferred for a format,
// the AdMob banner width, the two SDKs' screen positions and the consent
// request's debug geography.
#include <array>
#include <utility>

#include "monetization/ads/EnumInfo.h"

namespace monetization {

// This choice has just two values; AdsManager::Network takes whatever is not Admob as AppLovin.
enum class AdSdkType { Applovin = 0, Admob = 1 };
enum class BannerWidth { Full = 0, Half = 1 };
// AdMob's ad positions.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
// MAX's banner and ad-view positions (the two share their values).
enum class MaxAdViewPosition {
    // The numbers do not match AdPosition: 0 is TopLeft here but Top there, and 1 is TopCenter
    // here but Bottom there. A position must be mapped from one to the other by name, not cast.
    TopLeft = 0, TopCenter = 1, TopRight = 2, Centered = 3, CenterLeft = 4,
    CenterRight = 5, BottomLeft = 6, BottomCenter = 7, BottomRight = 8
};
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

template <>
struct EnumInfo<AdSdkType> {
    // The length is written out by hand. A pair too many does not compile, but a pair too few
    // does, and leaves a last entry with value 0 and a null name.
    static constexpr std::array<std::pair<AdSdkType, const char*>, 2> entries{{
        {AdSdkType::Applovin, "Applovin"}, {AdSdkType::Admob, "Admob"}}};
};
template <>
struct EnumInfo<BannerWidth> {
    static constexpr std::array<std::pair<BannerWidth, const char*>, 2> entries{{
        {BannerWidth::Full, "Full"}, {BannerWidth::Half, "Half"}}};
};
template <>
struct EnumInfo<AdPosition> {
    static constexpr std::array<std::pair<AdPosition, const char*>, 7> entries{{
        {AdPosition::Top, "Top"}, {AdPosition::Bottom, "Bottom"}, {AdPosition::TopLeft, "TopLeft"},
        {AdPosition::TopRight, "TopRight"}, {AdPosition::BottomLeft, "BottomLeft"},
        {AdPosition::BottomRight, "BottomRight"}, {AdPosition::Center, "Center"}}};
};
template <>
struct EnumInfo<MaxAdViewPosition> {
    // All nine places are listed, in the order of their numbers.
    static constexpr std::array<std::pair<MaxAdViewPosition, const char*>, 9> entries{{
        {MaxAdViewPosition::TopLeft, "TopLeft"}, {MaxAdViewPosition::TopCenter, "TopCenter"},
        {MaxAdViewPosition::TopRight, "TopRight"}, {MaxAdViewPosition::Centered, "Centered"},
        {MaxAdViewPosition::CenterLeft, "CenterLeft"}, {MaxAdViewPosition::CenterRight, "CenterRight"},
        {MaxAdViewPosition::BottomLeft, "BottomLeft"}, {MaxAdViewPosition::BottomCenter, "BottomCenter"},
        {MaxAdViewPosition::BottomRight, "BottomRight"}}};
};
template <>
struct EnumInfo<DebugGeography> {
    static constexpr std::array<std::pair<DebugGeography, const char*>, 3> entries{{
        {DebugGeography::Disabled, "Disabled"}, {DebugGeography::EEA, "EEA"}, {DebugGeography::NotEEA, "NotEEA"}}};
};

}  // namespace monetization
