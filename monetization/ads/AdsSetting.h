#pragma once
// The one settings record of the ads library. It is authored (content/), sits
// on the ads manager's node, and every ads component reads it through the
// manager. The code sets only the construction defaults below; at run time
// the start-up gap minimum, the remote "ADGap" override and
// OverrideAllPrioritiesTo change it, until the process ends (nothing is stored).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "monetization/ads/AdsEnums.h"
#include "monetization/tracking/EventsTrackerSDKType.h"

namespace monetization {

class AdsSetting : public engine::Component {
public:
    static constexpr int kMinimumInterstitialGap = 16;
    static constexpr int kRaisedInterstitialGap = 20;
    static constexpr const char* kRemoteGapKey = "ADGap";
    static constexpr int kRemoteGapDefault = 20;

    // Fields in declaration order.
    std::vector<std::string> bannerIds;
    std::vector<std::string> mrecIds;
    std::vector<std::string> interstitialIds;
    std::vector<std::string> rewardedIds;
    std::vector<std::string> appOpenIds;
    std::string maxSDKKey;
    std::string maxBanner;
    std::string maxInterstitial;
    std::string maxRewarded;
    std::string maxMrecId;
    std::vector<std::string> maxTestGoogleAdvIds;
    BannerWidth admobBannerSize = BannerWidth::Full;
    AdPosition admobBannerPos = AdPosition::Bottom;
    AdPosition admobMrecPos = AdPosition::Bottom;
    MaxAdViewPosition applovinBannerPos = MaxAdViewPosition::BottomCenter;
    MaxAdViewPosition applovinMrecPos = MaxAdViewPosition::BottomCenter;
    bool useCustomApplovinMrecPos = false;
    float screenRectPointX = 0.5f;
    float screenRectPointY = 1.0f;
    bool debugLogs = false;
    bool showDebugOnToast = false;
    int interstitialGap = 0;
    int IdleAdTime = 0;
    float AdsCheckingTime = 4.0f;
    bool PlayIdleInterstital = false;
    bool showMediationOn2Gb = false;
    bool autoplayInterstitial = false;
    bool showAppOpenOnLoad = false;
    bool showBannerOnLoad = false;
    bool testAds = false;
    bool AllowtoCheckRewardedad = true;
    bool blockInterstitials = false;
    bool blockBanner = false;
    AdSdkType bannerAdSdkType = AdSdkType::Applovin;
    bool useAdmobCollapsableBanner = false;
    AdSdkType mrecAdSdkType = AdSdkType::Applovin;
    AdSdkType interstitialAdPriority = AdSdkType::Applovin;
    AdSdkType rewardedAdPriority = AdSdkType::Applovin;
    bool showConsentMsg = false;
    bool tagForUnderAgeOfConsent = false;
    DebugGeography debugGeography = DebugGeography::Disabled;
    EventsTrackerSDKType eventsSdkType = EventsTrackerSDKType::None;
    bool showLogsOnEditor = false;
    bool showLogsOnDevice = false;
    bool showLogsOnAndroidToast = false;
    std::string userCashPref = "UserCash";
    std::string soundSettingsPref = "SoundToggle";
    std::string musicSettingPref = "MusicToggle";
    std::string hapticSettingPref = "HapticsToggle";
    std::string userLevPref = "Level";
    std::string adLoadingIcon;  // sprite name; empty: none
    bool UseSolarEngine = false;
    std::string SolorEnginAppKey;

    const char* ClassName() const override { return "AdsSetting"; }
    bool Describe(nlohmann::ordered_json& out) const override;

    // Sets the four network preferences to `prioritySdk`.
    void OverrideAllPrioritiesTo(AdSdkType prioritySdk);
    // The start-up minimum: a gap below 16 s becomes 20 s. True when it was
    // raised (the caller then restarts its gap timer at 20 s).
    bool ApplyGapMinimum();
    // The remote overrides: "ADGap" (default 20 when absent) replaces the gap
    // as it comes, without the start-up minimum.
    void ApplyRemoteOverrides();
};

}  // namespace monetization
