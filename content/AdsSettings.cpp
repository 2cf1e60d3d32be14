// The game's ads settings. Values not set here keep the record's
// construction defaults. The SolarEngine application key is not written
// here: it comes from the environment (DRAGONBOW_SOLARENGINE_APP_KEY), and
// without one the key of our sandbox service is used; the MAX SDK key
// likewise (DRAGONBOW_MAX_SDK_KEY).
#include "content/AdsSettings.h"

#include <cstdlib>

#include "monetization/ads/AdsSetting.h"
#include "monetization/tracking/EventsTracker.h"

namespace content {

void AuthorAdsSetting(monetization::AdsSetting& s) {
    // A development build: the library's debug lines go to the log (not to toasts).
    s.debugLogs = true;
    s.showDebugOnToast = false;
    s.interstitialGap = 30;
    s.IdleAdTime = 30;
    s.AdsCheckingTime = 4.0f;
    // The consent step runs before AdMob starts (as for players in the EEA).
    s.showConsentMsg = true;
    s.debugGeography = monetization::DebugGeography::EEA;
    // The sandbox ad networks' own units (AdMob's walk tries them in order).
    s.testAds = false;
    s.bannerIds = {"sandbox-admob-banner-1", "sandbox-admob-banner-2"};
    s.mrecIds = {"sandbox-admob-mrec-1"};
    s.interstitialIds = {"sandbox-admob-interstitial-1", "sandbox-admob-interstitial-2"};
    s.rewardedIds = {"sandbox-admob-rewarded-1", "sandbox-admob-rewarded-2"};
    s.appOpenIds = {"sandbox-admob-appopen-1", "sandbox-admob-appopen-2"};
    s.maxBanner = "sandbox-max-banner";
    s.maxInterstitial = "sandbox-max-interstitial";
    s.maxRewarded = "sandbox-max-rewarded";
    s.maxMrecId = "sandbox-max-mrec";
    const char* maxKey = std::getenv("DRAGONBOW_MAX_SDK_KEY");
    s.maxSDKKey = maxKey && *maxKey ? maxKey : "sandbox-max-sdk-key";
    s.showBannerOnLoad = true;
    // The banner keeps the bottom edge; the MREC (on the loading screen) sits
    // in the middle, clear of the banner and of the loading bar below it.
    s.admobBannerPos = monetization::AdPosition::Bottom;
    s.applovinBannerPos = monetization::MaxAdViewPosition::BottomCenter;
    s.admobMrecPos = monetization::AdPosition::Center;
    s.applovinMrecPos = monetization::MaxAdViewPosition::Centered;
    // What an ad button's icon shows (spinning) while no rewarded ad is ready.
    s.adLoadingIcon = "icon-ad-loading";
    s.showAppOpenOnLoad = true;
    s.eventsSdkType = monetization::EventsTrackerSDKType::GoogleAnalytics;
    s.showLogsOnEditor = false;
    s.showLogsOnDevice = true;
    s.showLogsOnAndroidToast = false;
    s.UseSolarEngine = true;
    const char* key = std::getenv("DRAGONBOW_SOLARENGINE_APP_KEY");
    s.SolorEnginAppKey = key && *key ? key : "sandbox-solarengine";
}

void ConfigureEventsTracker(monetization::EventsTracker& tracker, const monetization::AdsSetting& s) {
    tracker.SetSettings(s.eventsSdkType, s.showLogsOnEditor, s.showLogsOnDevice, s.showLogsOnAndroidToast);
    tracker.SetPrefs(s.userCashPref, s.soundSettingsPref, s.musicSettingPref, s.hapticSettingPref, s.userLevPref);
    tracker.LogOnGameAnalytics = true;
    tracker.LogOnGoogleAnalytics = true;
}

}  // namespace content
