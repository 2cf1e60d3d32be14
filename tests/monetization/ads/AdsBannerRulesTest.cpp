// Banner and MREC control across the two networks, and the adapters' own
// rules for their views and counters.
#include "tests/monetization/ads/AdsFixture.h"


namespace monetization_test {
namespace {

using monetization::AdSdkType;
using monetization::AdsManager;

class AdsBannerRulesTest : public AdsFixture {};

TEST_F(AdsBannerRulesTest, HideAllBannersGoesByThePreferredNetwork) {
    StartAll([](monetization::AdsSetting& s) { s.bannerAdSdkType = AdSdkType::Admob; });
    manager->ShowBanner();
    ASSERT_TRUE(sandbox.OnScreen(SdkFormat::Banner));
    ASSERT_EQ(sandbox.OnScreen(SdkFormat::Banner)->network, SdkNetwork::Max);
    manager->HideAllBanners(true, false);
    EXPECT_TRUE(sandbox.OnScreen(SdkFormat::Banner)) << "the MAX banner stays on screen";
    EXPECT_FALSE(AdsManager::ShowingAppOpen);
    manager->HideAllBanners(true, true);
    EXPECT_TRUE(AdsManager::ShowingAppOpen);
}

TEST_F(AdsBannerRulesTest, OnlyAdmobHasABannerItIsShownAndMaxIsAskedToLoadOne) {
    sandbox.SetFill(SdkNetwork::Max, SdkFormat::Banner, false);
    StartAll();
    ASSERT_TRUE(admob->BannerLoaded);
    engine::Log::Clear();
    manager->ShowBanner();
    EXPECT_EQ(sandbox.OnScreen(SdkFormat::Banner)->network, SdkNetwork::Admob);
    EXPECT_TRUE(LogHas("Applovin: Loading Banner"));
    EXPECT_TRUE(LogHas("Banner is not visible, still trying to Hide it"));
    EXPECT_TRUE(AdsManager::BannerIsVisible);
}

TEST_F(AdsBannerRulesTest, MaxBannerFailuresRetryEveryOnePointTwoFiveSeconds) {
    sandbox.SetFill(SdkNetwork::Max, SdkFormat::Banner, false);
    StartAll();
    engine::Log::Clear();
    const int before = sandbox.Loads(SdkNetwork::Max, SdkFormat::Banner).requested;
    Run(7.0);  // a retry 1.25 s after each failure, each load failing 0.5 s later: 1.75 s a round
    const int retries = sandbox.Loads(SdkNetwork::Max, SdkFormat::Banner).requested - before;
    EXPECT_GE(retries, 3);
    EXPECT_LE(retries, 4);
    EXPECT_GE(LogCount("MAX Banner FAILED : (code: 204, message: No fill)"), retries - 1);
}

TEST_F(AdsBannerRulesTest, MrecRules) {
    StartAll([](monetization::AdsSetting& s) { s.showBannerOnLoad = true; });
    manager->ShowMrec("LoadingScreen");  // AdMob's shown, MAX's load asked for
    EXPECT_EQ(sandbox.OnScreen(SdkFormat::Mrec)->network, SdkNetwork::Admob);
    Run(1);
    EXPECT_TRUE(applovin->MrecLoaded);
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Mrec)) << "MAX's load destroyed AdMob's MREC";
    manager->ShowMrec("LoadingScreen");
    manager->ShowMrec("Again");  // a second show while MAX's is up does nothing
    EXPECT_EQ(sandbox.OnScreen(SdkFormat::Mrec)->placement, "");
    EXPECT_EQ(ShownPlacements(SdkFormat::Mrec).size(), 2u);
    manager->HideBanner();
    ASSERT_FALSE(sandbox.OnScreen(SdkFormat::Banner));
    manager->HideMrec();  // showBannerOnLoad: the banner comes back
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Mrec));
    EXPECT_TRUE(sandbox.OnScreen(SdkFormat::Banner));
}

// MAX's MREC load destroys the AdMob MREC on screen: nothing is visible any
// more, and hiding must not leave a flag behind that brings an MREC back
// after the next app-open ad.
TEST_F(AdsBannerRulesTest, AnMrecDisplacedByMaxsLoadIsNoLongerVisible) {
    StartAll();
    manager->ShowMrec("LoadingPanel");
    ASSERT_EQ(sandbox.OnScreen(SdkFormat::Mrec)->network, SdkNetwork::Admob);
    ASSERT_TRUE(AdsManager::MrecIsVisible);
    Run(1);
    ASSERT_TRUE(applovin->MrecLoaded);
    ASSERT_FALSE(sandbox.OnScreen(SdkFormat::Mrec));
    EXPECT_FALSE(AdsManager::MrecIsVisible);
    manager->HideMrec();
    EXPECT_FALSE(AdsManager::MrecIsVisible);
    manager->HideAllBanners(true, true);
    manager->AppOpenDismissed();
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Mrec)) << "no MREC comes back that nobody asked for";
    // The player's next request shows MAX's.
    manager->ShowMrec("LoadingPanel");
    EXPECT_EQ(sandbox.OnScreen(SdkFormat::Mrec)->network, SdkNetwork::Max);
    manager->HideMrec();
    EXPECT_FALSE(AdsManager::MrecIsVisible);
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Mrec));
    // Destroying MAX's MREC on screen likewise leaves nothing marked visible.
    manager->ShowMrec("LoadingPanel");
    ASSERT_EQ(sandbox.OnScreen(SdkFormat::Mrec)->network, SdkNetwork::Max);
    settings->mrecAdSdkType = AdSdkType::Applovin;
    manager->DestroyMrec();
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Mrec));
    EXPECT_FALSE(AdsManager::MrecIsVisible);
}

// A banner or MREC view that a new request replaces (or that MAX's load
// destroys) is freed: the views' own handlers must not keep them alive.
TEST_F(AdsBannerRulesTest, ReplacedAndDestroyedAdmobViewsAreFreed) {
    sandbox.SetFill(SdkNetwork::Max, SdkFormat::Banner, false);
    sandbox.SetFill(SdkNetwork::Max, SdkFormat::Mrec, false);
    StartAll();
    std::weak_ptr<platform::ads::admob::BannerView> banner = admob->_bannerView, mrec = admob->_mrecView;
    ASSERT_FALSE(banner.expired());
    ASSERT_FALSE(mrec.expired());
    admob->RequestBanner();
    admob->RequestMrec();
    Run(1);
    EXPECT_TRUE(banner.expired()) << "the replaced banner view";
    EXPECT_TRUE(mrec.expired()) << "the replaced MREC view";
    ASSERT_TRUE(admob->BannerLoaded);
    banner = admob->_bannerView;
    admob->DestroyBanner();
    Run(0.1);
    EXPECT_TRUE(banner.expired()) << "the destroyed banner view";
}

// The banner's counterpart: MAX's late banner load destroys AdMob's banner on
// screen. Whatever is on screen afterwards, the flag must say so, and a hide
// must leave no banner behind.
TEST_F(AdsBannerRulesTest, ABannerDisplacedByMaxsLoadIsNoLongerMarkedVisible) {
    sandbox.SetFill(SdkNetwork::Max, SdkFormat::Banner, false);
    StartAll();
    manager->ShowBanner();
    ASSERT_EQ(sandbox.OnScreen(SdkFormat::Banner)->network, SdkNetwork::Admob);
    sandbox.SetFill(SdkNetwork::Max, SdkFormat::Banner, true);
    Run(3);  // MAX's retry loads
    ASSERT_TRUE(applovin->BannerLoaded);
    EXPECT_EQ(AdsManager::BannerIsVisible, sandbox.OnScreen(SdkFormat::Banner).has_value());
    manager->HideBanner();
    EXPECT_FALSE(AdsManager::BannerIsVisible);
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Banner));
    manager->ShowBanner();
    EXPECT_TRUE(AdsManager::BannerIsVisible);
    EXPECT_TRUE(sandbox.OnScreen(SdkFormat::Banner));
}

TEST_F(AdsBannerRulesTest, TheRefreshReshowsAHiddenBannerButNotABlockedOne) {
    StartAll();
    manager->ShowBanner();
    manager->HideBanner();
    ASSERT_FALSE(sandbox.OnScreen(SdkFormat::Banner));
    Frames(1201);
    EXPECT_TRUE(sandbox.OnScreen(SdkFormat::Banner));
    manager->HideAndBlockBanner();
    Frames(1300);
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Banner));
    EXPECT_TRUE(LogHas("Banner is blocked"));
}

TEST_F(AdsBannerRulesTest, WithAdsRemovedNoInterstitialLoadsButBannersMrecsAndRewardedDo) {
    eng->Prefs().SetInt("AdsRemoved", 1);
    StartAll();
    Run(2);
    for (SdkNetwork n : {SdkNetwork::Admob, SdkNetwork::Max}) {
        EXPECT_EQ(sandbox.Loads(n, SdkFormat::Interstitial).requested, 0);
        EXPECT_GT(sandbox.Loads(n, SdkFormat::Rewarded).requested, 0);
        EXPECT_GT(sandbox.Loads(n, SdkFormat::Banner).requested, 0);
    }
    EXPECT_TRUE(AdsManager::AdsRemoved);
    manager->ShowBanner();
    EXPECT_TRUE(LogHas("AdsManager: Ads Removed, Hiding Banner"));
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Banner));
}

TEST_F(AdsBannerRulesTest, TheInterstitialCounterIsStoredAndTheShowIsLoggedByNetworkAndPlacement) {
    eng->Prefs().SetInt("AdmobInterAd", 2);
    StartAll([](monetization::AdsSetting& s) { s.interstitialAdPriority = AdSdkType::Admob; });
    manager->adsGapOver = true;
    manager->PlayInterstitialAd("GameComplete7");
    EXPECT_EQ(eng->Prefs().GetInt("AdmobInterAd"), 3);
    EXPECT_TRUE(LogHas("AdsManager: Showing Admob Interstitial, placement GameComplete7"));
}

}  // namespace
}  // namespace monetization_test
