#pragma once
// The AdMob adapter: the consent step, the SDK's start, the banner (ordinary
// or collapsible), the MREC, interstitials, rewarded and app-open ads; walks
// through the configured unit identifiers after failed loads, reloads after
// each full-screen ad, reports impressions and load failures to the events
// tracker and paid events to revenue reporting.
//
// Threads: the SDK calls back on its own thread. Each handler writes at most
// the atomic BannerLoaded at once and hands everything else to the main
// thread through the SDK's execute-in-update facility, in arrival order; the
// MREC handlers too (run where they arrive they would send events and touch
// state off the main thread).
//
// Mended: a reload while an interstitial or rewarded ad is on screen leaves
// that ad alone (it is moved aside when shown; an interstitial is destroyed
// when it closes, a rewarded ad at the next show, so that a reward reported
// just after the close still arrives).
// Mended: a banner shown again while it is up is not a new impression.
// Mended: an interstitial or rewarded ad that fails to present is reported
// as a show failure and handled as a close without a reward, so the
// manager's callback runs and a new ad loads; an app-open ad that fails to
// present is handled as a close as well (banners return, ShowingAppOpen is
// released).
//
// No unit identifier is ever logged: log lines name format and network.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "monetization/ads/AdNetworkBase.h"
#include "monetization/ads/AdType.h"
#include "monetization/ads/AdmobImpressionData.h"
#include "platform/ads/admob/BannerView.h"
#include "platform/ads/admob/FullScreenAd.h"

namespace monetization {

class AdsSetting;

class AdNetworkAdmob : public AdNetworkBase {
public:
    static constexpr const char* kInterCounterKey = "AdmobInterAd";

    std::shared_ptr<platform::ads::admob::BannerView> _bannerView;
    std::shared_ptr<platform::ads::admob::BannerView> _collapsableBannerView;
    std::shared_ptr<platform::ads::admob::BannerView> _mrecView;
    std::shared_ptr<platform::ads::admob::InterstitialAd> _interstitialAd;
    std::shared_ptr<platform::ads::admob::RewardedAd> _rewardedAd;
    std::shared_ptr<platform::ads::admob::AppOpenAd> _appOpenAd;
    // The interstitial / rewarded ad on screen, kept apart from the held one
    // until it closes (the rewarded one until the next show, for a reward
    // reported after the close): a reload (the manager's periodic rewarded
    // top-up, an availability test with a request) would otherwise destroy
    // the ad on screen and lose its reward and close reports, leaving the
    // caller without an answer.
    std::shared_ptr<platform::ads::admob::InterstitialAd> _shownInterstitial;
    std::shared_ptr<platform::ads::admob::RewardedAd> _shownRewarded;
    int _bannerIndex = 0;
    int _mrecIndex = 0;
    int _interIndex = 0;
    int _rewardIndex = 0;
    int _appOpenIndex = 0;
    bool _mrecStatus = false;
    bool _mrecWasActive = false;
    bool _loadingAppOpen = false;
    bool _bannerStatus = false;
    bool _bannerWasActive = false;
    bool _mIsShowingAppOpenAd = false;
    AdmobImpressionData _bannerImp, _mrecImp, _interImp, _rewardedImp, _appOpenImp;
    std::uint8_t maxAppOpenLoadingTries = 10;
    std::uint8_t currentAppOpenLoadingTry = 0;
    // The hashed identifier of the studio's consent test device (a
    // configuration value: 32 upper-case hexadecimal characters).
    std::string consentTestDeviceHashedId = "5D3C1A0B9E8F7A6B5C4D3E2F1A0B9C8D";

    const char* ClassName() const override { return "AdNetworkAdmob"; }
    const engine::OperationTable* Operations() const override;
    bool Describe(nlohmann::ordered_json& out) const override;
    void Awake() override;
    // Destroys every view and ad it holds, so nothing of theirs reports to a
    // gone adapter. (Loads in flight are dropped with the SDK, which the
    // sandbox resets with each new engine, as a process ends with its SDK.)
    void OnDestroy() override;

    // Start-up.
    void ShowConsentAndInitialize();
    void Initialize() override;

    // AdNetworkBase.
    bool HasInterstitial(bool doRequest) override;
    bool HasRewarded(bool doRequest) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void RepositionBanner() override;
    void ShowMrec(const std::string& PlaceMent) override;
    void HideMrec() override;
    void DestroyMrec() override;
    void RepositionMrec() override;
    void ShowInterstitial(const std::string& placement) override;
    void ShowRewardedAd(const std::string& Placement) override;

    void DestroyCollapibleBanner();
    void RequestBanner();
    void RequestCollapibleBanner();
    void RequestMrec();
    void RequestInterstitial();
    void RequestRewardedAd();
    void RequestAppOpenAd();
    void ShowAppOpen(const std::string& Placement);
    void LoadNextAppOpen();
    void DestroyAppOpen();
    bool isAppopenLoaded() const;
    // The placement the MREC was last shown with.
    const std::string& MrecPlacement() const { return _mrecPlacement; }

    // "AdmobInterAd": AdMob interstitials ever shown.
    int InterCounter() const;

private:
    void HandleInitCompleteAction();
    void OnConsentInfoUpdated(bool failed, const std::string& error);
    void OnInterstitialAdLoaded(std::shared_ptr<platform::ads::admob::InterstitialAd> ad,
                                const std::optional<platform::ads::admob::AdError>& error);
    void OnRewardedAdLoaded(std::shared_ptr<platform::ads::admob::RewardedAd> ad,
                            const std::optional<platform::ads::admob::AdError>& error);
    void AppOpenResponse(std::shared_ptr<platform::ads::admob::AppOpenAd> ad,
                         const std::optional<platform::ads::admob::AdError>& error);
    void OnFullScreenPresentFailed(AdType type, const platform::ads::admob::AdError& error);
    // The identifier of a request: the public test identifier with testAds,
    // else list[index]; "" (the request does nothing) when there is none.
    std::string PickId(AdType type, const std::vector<std::string>& list, int index) const;
    platform::ads::admob::AdSize BannerSize() const;
    // After a failed full-screen load: the next identifier of `ids` (true:
    // request it), or back to the first one and no request.
    bool NextUnit(int& index, const std::vector<std::string>* ids) const;
    AdsSetting* Settings() const;
    // Hands `work` to the main thread; it runs only if this adapter still exists.
    void OnMain(std::function<void()> work) const;
    // Revenue reporting of one paid event (on the main thread).
    void ReportPaid(const platform::ads::admob::AdValue& value, const AdmobImpressionData& impression, int seType);

    engine::Ref<AdNetworkAdmob> self;
    // The banner view last reported as an impression while it stays up.
    std::weak_ptr<platform::ads::admob::BannerView> _bannerOnScreen;
    std::string _mrecPlacement;
};

}  // namespace monetization
