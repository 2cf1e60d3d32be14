/*
 * Writes the settings record out as a JSON snapshot and makes the run-time changes to its network
 * preferences and interstitial gap. ServicesStartup applies the gap minimum once while it wakes
 * and hands the remote overrides over as a callback, so a remote gap arrives after the minimum and
 * has the last word. The methods touch only this object's fields and store nothing.
 */
#include "monetization/ads/AdsSetting.h"

#include "monetization/tracking/FirebaseManager.h"

namespace monetization {

bool AdsSetting::Describe(nlohmann::ordered_json& out) const {
    // An ordered JSON object keeps its keys in insertion order, so the order of these assignments
    // is the order of the snapshot.
    out["bannerIds"] = bannerIds;
    out["mrecIds"] = mrecIds;
    out["interstitialIds"] = interstitialIds;
    out["rewardedIds"] = rewardedIds;
    out["appOpenIds"] = appOpenIds;
    // The SDK key is a secret: the snapshot says only whether one is set.
    out["maxSDKKey"] = maxSDKKey.empty() ? "" : "(set)";
    out["maxBanner"] = maxBanner;
    out["maxInterstitial"] = maxInterstitial;
    out["maxRewarded"] = maxRewarded;
    out["maxMrecId"] = maxMrecId;
    out["maxTestGoogleAdvIds"] = maxTestGoogleAdvIds;
    // Enumerations go out by identifier, not number; a value missing from its EnumInfo list shows
    // as an empty string.
    out["admobBannerSize"] = EnumName(admobBannerSize);
    out["admobBannerPos"] = EnumName(admobBannerPos);
    out["admobMrecPos"] = EnumName(admobMrecPos);
    out["applovinBannerPos"] = EnumName(applovinBannerPos);
    out["applovinMrecPos"] = EnumName(applovinMrecPos);
    out["useCustomApplovinMrecPos"] = useCustomApplovinMrecPos;
    out["screenRectPointX"] = screenRectPointX;
    out["screenRectPointY"] = screenRectPointY;
    out["debugLogs"] = debugLogs;
    out["showDebugOnToast"] = showDebugOnToast;
    out["interstitialGap"] = interstitialGap;
    out["IdleAdTime"] = IdleAdTime;
    out["AdsCheckingTime"] = AdsCheckingTime;
    out["PlayIdleInterstital"] = PlayIdleInterstital;
    out["showMediationOn2Gb"] = showMediationOn2Gb;
    out["autoplayInterstitial"] = autoplayInterstitial;
    out["showAppOpenOnLoad"] = showAppOpenOnLoad;
    out["showBannerOnLoad"] = showBannerOnLoad;
    out["testAds"] = testAds;
    out["AllowtoCheckRewardedad"] = AllowtoCheckRewardedad;
    out["blockInterstitials"] = blockInterstitials;
    out["blockBanner"] = blockBanner;
    out["bannerAdSdkType"] = EnumName(bannerAdSdkType);
    out["useAdmobCollapsableBanner"] = useAdmobCollapsableBanner;
    out["mrecAdSdkType"] = EnumName(mrecAdSdkType);
    out["interstitialAdPriority"] = EnumName(interstitialAdPriority);
    out["rewardedAdPriority"] = EnumName(rewardedAdPriority);
    out["showConsentMsg"] = showConsentMsg;
    out["tagForUnderAgeOfConsent"] = tagForUnderAgeOfConsent;
    out["debugGeography"] = EnumName(debugGeography);
    out["eventsSdkType"] = EnumName(eventsSdkType);
    out["showLogsOnEditor"] = showLogsOnEditor;
    out["showLogsOnDevice"] = showLogsOnDevice;
    out["showLogsOnAndroidToast"] = showLogsOnAndroidToast;
    out["userCashPref"] = userCashPref;
    out["soundSettingsPref"] = soundSettingsPref;
    out["musicSettingPref"] = musicSettingPref;
    out["hapticSettingPref"] = hapticSettingPref;
    out["userLevPref"] = userLevPref;
    // No icon is written as JSON null, which a reader can tell apart from a sprite name.
    out["adLoadingIcon"] = adLoadingIcon.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(adLoadingIcon);
    out["UseSolarEngine"] = UseSolarEngine;
    out["SolorEnginAppKey"] = SolorEnginAppKey.empty() ? "" : "(set)";
    return true;
}

void AdsSetting::OverrideAllPrioritiesTo(AdSdkType prioritySdk) {
    // App-open ads have no preference field in this record, so the override does not reach them.
    bannerAdSdkType = prioritySdk;
    mrecAdSdkType = prioritySdk;
    interstitialAdPriority = prioritySdk;
    rewardedAdPriority = prioritySdk;
}

bool AdsSetting::ApplyGapMinimum() {
    // The jump goes past the threshold: 15 becomes 20, while 16 stays 16. The unset default of 0
    // also becomes 20.
    if (interstitialGap >= kMinimumInterstitialGap) return false;
    interstitialGap = kRaisedInterstitialGap;
    return true;
}

void AdsSetting::ApplyRemoteOverrides() {
    // A remote 5 stays 5 here, and an authored 45 becomes 20 when the key is absent.
    interstitialGap = FirebaseManager::GetRemoteConfigValue(kRemoteGapKey, kRemoteGapDefault);
}

}  // namespace monetization
