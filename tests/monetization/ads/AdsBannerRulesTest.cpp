// Banner and MREC control across the two networks, and the adapters' own
// rules for their views and counters.
#include "tests/monetization/ads/AdsFixture.h"

#include "monetization/tracking/EventsTracker.h"


namespace monetization_test {
namespace {

using monetization::AdPosition;
using monetization::AdSdkType;
using monetization::AdsManager;
using platform::ads::ViewerMode;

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
    EXPECT_EQ(sandbox.OnScreen(SdkFormat::Mrec)->network, SdkNetwork::Max) << "MAX's load replaced AdMob's MREC";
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

// A loading screen shows AdMob's MREC and asks MAX to load one, which comes
// half a second later. MAX's takes the place of AdMob's (same position) for
// the rest of the screen, instead of leaving it empty.
TEST_F(AdsBannerRulesTest, AnMrecOnScreenWhenMaxsLoadsIsReplacedByMaxsInItsPlace) {
    StartAll([](monetization::AdsSetting& s) { s.admobMrecPos = AdPosition::Top; });
    manager->ShowMrec("LoadingPanel");
    ASSERT_EQ(sandbox.OnScreen(SdkFormat::Mrec)->network, SdkNetwork::Admob);
    for (int frame = 0; frame < 3 * 60; ++frame) {
        eng->Step();
        ASSERT_TRUE(sandbox.OnScreen(SdkFormat::Mrec)) << "an MREC all through, frame " << frame;
    }
    ASSERT_TRUE(applovin->MrecLoaded);
    EXPECT_EQ(sandbox.OnScreen(SdkFormat::Mrec)->network, SdkNetwork::Max);
    EXPECT_EQ(sandbox.OnScreen(SdkFormat::Mrec)->position, "TopCenter");
    EXPECT_FALSE(admob->_mrecView) << "AdMob's is gone";
    EXPECT_TRUE(AdsManager::MrecIsVisible);
    manager->HideMrec();
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Mrec));
    EXPECT_FALSE(AdsManager::MrecIsVisible);
    // A MAX MREC that loads (again) while none is on screen shows nothing.
    admob->RequestMrec();
    Run(1);
    ASSERT_TRUE(admob->MrecLoaded);
    applovin->LoadMrec();
    Run(1);
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Mrec));
    EXPECT_FALSE(AdsManager::MrecIsVisible);
}

// What an MREC displaced by MAX's load leaves behind: hiding must not leave a
// flag that brings an MREC back after the next app-open ad.
TEST_F(AdsBannerRulesTest, AnMrecDisplacedByMaxsLoadLeavesNoFlagBehind) {
    StartAll();
    manager->ShowMrec("LoadingPanel");
    ASSERT_EQ(sandbox.OnScreen(SdkFormat::Mrec)->network, SdkNetwork::Admob);
    ASSERT_TRUE(AdsManager::MrecIsVisible);
    Run(1);
    ASSERT_TRUE(applovin->MrecLoaded);
    EXPECT_EQ(AdsManager::MrecIsVisible, sandbox.OnScreen(SdkFormat::Mrec).has_value());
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

// An app-open ad hides MAX's MREC and writes the remembered flag back; the
// game's HideMrec while the ad is up is refused by MAX. At the close no MREC
// may come back over the game.
TEST_F(AdsBannerRulesTest, AnMrecHiddenDuringAnAppOpenAdStaysHiddenAfterItsClose) {
    StartAll();
    manager->ShowMrec("LoadingPanel");
    Run(1);  // MAX's MREC loads
    manager->ShowMrec("LoadingPanel");
    ASSERT_EQ(sandbox.OnScreen(SdkFormat::Mrec)->network, SdkNetwork::Max);
    sandbox.SetViewer(ViewerMode::Stay, 0);
    manager->ShowAppOpen("UnPauseGame");
    Run(0.5);
    ASSERT_EQ(sandbox.OnScreen(SdkFormat::Interstitial)->format, SdkFormat::AppOpen);
    ASSERT_FALSE(sandbox.OnScreen(SdkFormat::Mrec));
    manager->HideMrec();  // the loading screen ends under the app-open ad
    EXPECT_FALSE(AdsManager::MrecIsVisible);
    sandbox.CloseFullScreen();
    Run(1);
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Mrec)) << "no MREC over the game";
    // The next loading screen has its MREC again.
    manager->ShowMrec("LoadingPanel");
    EXPECT_EQ(sandbox.OnScreen(SdkFormat::Mrec)->network, SdkNetwork::Max);
}

// Every destroy of the banner on screen clears the flag, MAX's too: left
// set, the next app-open close would bring AdMob's new banner up.
TEST_F(AdsBannerRulesTest, DestroyingMaxsBannerOnScreenClearsTheFlag) {
    StartAll();
    manager->ShowBanner();
    ASSERT_EQ(sandbox.OnScreen(SdkFormat::Banner)->network, SdkNetwork::Max);
    manager->DestroyBanner();
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Banner));
    EXPECT_FALSE(AdsManager::BannerIsVisible);
    admob->RequestBanner();
    Run(1);
    ASSERT_TRUE(admob->BannerLoaded);
    sandbox.SetViewer(ViewerMode::Skip, 1);
    manager->ShowAppOpen("UnPauseGame");
    Run(2);
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Interstitial));
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Banner)) << "no banner the game did not ask for";
}

// A banner impression is reported when the banner comes on screen: not for
// the periodic top-up nor for HideMrec's re-show of a banner already up.
TEST_F(AdsBannerRulesTest, AnAdmobBannerOnScreenIsOneImpressionHoweverOftenItIsShownAgain) {
    sandbox.SetFill(SdkNetwork::Max, SdkFormat::Banner, false);
    auto* tracker = eng->CreateNode("EventsTracker")->AddComponent<monetization::EventsTracker>();
    StartAll();
    const int before = tracker->_adCount;
    manager->ShowBanner();
    ASSERT_EQ(sandbox.OnScreen(SdkFormat::Banner)->network, SdkNetwork::Admob);
    EXPECT_EQ(tracker->_adCount, before + 1);
    Run(120);  // six top-ups
    manager->HideMrec();
    manager->ShowBanner();
    EXPECT_EQ(tracker->_adCount, before + 1);
    manager->HideBanner();
    manager->ShowBanner();  // on screen again: a new impression
    EXPECT_EQ(tracker->_adCount, before + 2);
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
