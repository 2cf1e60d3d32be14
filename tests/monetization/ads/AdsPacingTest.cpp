// Full-screen pacing: the interstitial gap, automatic and idle
// interstitials, the rewarded outcome rules, app-open rules.
#include "tests/monetization/ads/AdsFixture.h"

#include "engine/input/PointerInput.h"

namespace monetization_test {
namespace {

using monetization::AdSdkType;
using monetization::AdsManager;
using platform::ads::ViewerMode;

// Adds one helper to the shared ads fixture: a bounded wait for the first interstitial gap to run
// out. Tests that need an interstitial to be accepted call it after start-up, because a request
// made inside the gap shows nothing.
class AdsPacingTest : public AdsFixture {
protected:
    // Steps the engine until the manager reports the gap over, for at most 2400 steps (40 s at 60
    // steps a second), so that a gap that never ends fails the test instead of hanging it. The
    // ASSERT leaves only this helper; the calling test goes on with the failure recorded.
    void WaitGapOver() {
        for (int i = 0; i < 60 * 40 && !manager->adsGapOver; ++i) eng->Step();
        ASSERT_TRUE(manager->adsGapOver);
    }
};

// The ad is shown at t and closed at t + 15, so a gap of 20 s counted from the close ends near t +
// 35. Counted from the show it would end near t + 20, and one of the "TooSoon" requests would get
// through.
TEST_F(AdsPacingTest, TheGapCountsFromTheCloseOfAnInterstitial) {
    StartAll();
    WaitGapOver();
    sandbox.SetViewer(ViewerMode::Skip, 15);
    manager->PlayInterstitialAd("GameComplete1");
    const double shownAt = Now();
    Run(1);
    EXPECT_EQ(ShownPlacements(SdkFormat::Interstitial), (std::vector<std::string>{"GameComplete1"}));
    Run(15);  // closed at t + 15
    // Asks every half second up to just before t + 35. Refused requests must not restart the gap
    // either, or "GameFailed2" below would be refused too.
    while (Now() < shownAt + 34.5) {
        manager->PlayInterstitialAd("TooSoon");
        Run(0.5);
    }
    EXPECT_EQ(ShownPlacements(SdkFormat::Interstitial).size(), 1u);
    Run(1.0);
    manager->PlayInterstitialAd("GameFailed2");
    Run(0.2);
    EXPECT_EQ(ShownPlacements(SdkFormat::Interstitial).back(), "GameFailed2");
}

// The gap ends only on a frame that finds the timer between 0 and -1. One long frame can jump over
// that window, and from then on the timer keeps falling while adsGapOver stays false.
TEST_F(AdsPacingTest, AFrameThatCarriesTheGapTimerPastMinusOneDoesNotEndTheGap) {
    CreateManager();
    // Raises the clamp on a frame's length; with a limit under 2 s the long step below would be
    // cut short and might not jump over the window.
    eng->TimeNow().maximumDeltaTime = 5.0f;
    while (manager->adGapTimer > 0.5f) eng->Step();
    // The timer stands just under 0.5, so a 2 s frame takes it to about -1.5. Five more seconds
    // bring it to about -6.5, which is why the last check uses -6.
    eng->Step(2.0);
    EXPECT_LE(manager->adGapTimer, -1.0f);
    Run(5);
    EXPECT_FALSE(manager->adsGapOver);
    EXPECT_LT(manager->adGapTimer, -6.0f);
}

// When the gap runs out and neither network holds an interstitial, the manager starts a new gap
// and does not raise the event that announces an automatic ad.
TEST_F(AdsPacingTest, AutoplayWithoutAnInterstitialRestartsTheGap) {
    // Fill is turned off before the manager is created, so that no load made at start-up can
    // succeed.
    sandbox.SetFill(SdkNetwork::Admob, SdkFormat::Interstitial, false);
    sandbox.SetFill(SdkNetwork::Max, SdkFormat::Interstitial, false);
    int raised = 0;
    CreateManager([](monetization::AdsSetting& s) { s.autoplayInterstitial = true; });
    manager->beforeAutoInterstitialPlay.AddListener([&] { raised++; });
    Run(20.5);
    EXPECT_FALSE(manager->adsGapOver);
    // The first gap of 20 s has ended and at most half a second of the next one has run, so the
    // timer reads between about 19.5 and 20.
    EXPECT_NEAR(manager->adGapTimer, 20.0f, 0.6f);
    EXPECT_EQ(raised, 0);
}

// The event must be raised once and the ad must carry the placement "AutoAd". The 22.5 s cover the
// gap of 20 s, the 1 s set between event and ad, and some slack.
TEST_F(AdsPacingTest, AutoplayPlaysTheDelayedInterstitialWhenTheGapEnds) {
    CreateManager([](monetization::AdsSetting& s) { s.autoplayInterstitial = true; });
    int raised = 0;
    manager->beforeAutoInterstitialPlay.AddListener([&] { raised++; });
    manager->playInterstitialAdAfterThisTime = true;
    manager->invokeGapBeforeAutoInterstitialPlay = 1.0f;
    Run(22.5);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(ShownPlacements(SdkFormat::Interstitial), (std::vector<std::string>{"AutoAd"}));
}

// With IdleAdTime at 30 the ad is due 30 - 4 = 26 s after the last touch. The test first shows
// that touches put it off, then measures the wait from the last one.
TEST_F(AdsPacingTest, TheIdleInterstitialComesAfterIdleTimeMinusFourSecondsWithoutATouch) {
    StartAll([](monetization::AdsSetting& s) {
        s.PlayIdleInterstital = true;
        s.IdleAdTime = 30;
    });
    // A touch now and then keeps it away.
    double idleFrom = 0;
    // Eight touches some 5 s apart span about 40 s, well over the 26 s limit, so an ad in this
    // stretch would mean that a touch had not restarted the count.
    for (int i = 0; i < 8; ++i) {
        eng->Pointer().InjectPress(10, 10);
        eng->Step();
        idleFrom = Now();
        eng->Pointer().InjectRelease();
        Run(5);
    }
    EXPECT_TRUE(ShownPlacements(SdkFormat::Interstitial).empty());
    while (ShownPlacements(SdkFormat::Interstitial).empty() && Now() < idleFrom + 40) eng->Step();
    EXPECT_EQ(ShownPlacements(SdkFormat::Interstitial), (std::vector<std::string>{"IdleScreenAd"}));
    // Steps run one at a time until the ad appears, so Now() is the moment of the show to within a
    // frame; the tolerance accepts 25.8 to 26.4 s.
    EXPECT_NEAR(Now() - idleFrom, 26.1, 0.3);
}

// One viewer behaviour and what the game must see of it, whichever network shows the ad and
// whichever thread its reports arrive on.
struct RewardedCase {
    const char* name;
    ViewerMode mode;
    double seconds;
    double closeAt;  // > 0: the viewer closes the ad then (stay)
    // The answers expected through the request's callback, in order. A single element also asserts
    // that a second report brings no second answer.
    std::vector<bool> outcomes;
    int dismissEvents;       // onRewardedDismiss, with MAX
    int dismissEventsAdmob;  // and with AdMob
};

// Runs six viewer behaviours over four routes, 24 combinations, each on a fresh engine. The
// reports of an SDK may come on a worker thread, in any order or twice, yet each request must be
// answered once, and on the main thread.
TEST_F(AdsPacingTest, RewardedOutcomesOnBothNetworksAndThreads) {
    // A close without a reward is judged by the time since the show: 10 s gives false, while 26 s
    // is past the 25 s rule and gives true. A reward reported 0.2 s after the close still falls
    // within the 1 s grace and counts.
    const RewardedCase cases[] = {
        {"reward then close", ViewerMode::Watch, 5, 0, {true}, 1, 1},
        {"closed at 10 s", ViewerMode::Skip, 10, 0, {false}, 1, 1},
        {"closed at 26 s without a reward", ViewerMode::Stay, 0, 26, {true}, 1, 1},
        {"close then reward 0.2 s later", ViewerMode::CloseFirst, 5, 0, {true}, 1, 1},
        {"reports twice", ViewerMode::Twice, 5, 0, {true}, 1, 1},
        {"fails to present", ViewerMode::PresentFail, 0, 0, {false}, 1, 1},
    };
    struct Route {
        AdSdkType priority;
        platform::ads::DeliveryThread thread;
    };
    const Route routes[] = {{AdSdkType::Applovin, platform::ads::DeliveryThread::Main},
                            {AdSdkType::Applovin, platform::ads::DeliveryThread::Worker},
                            {AdSdkType::Admob, platform::ads::DeliveryThread::Worker},
                            {AdSdkType::Admob, platform::ads::DeliveryThread::Main}};
    for (const Route& route : routes) {
        for (const RewardedCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (route.priority == AdSdkType::Admob ? " admob" : " max") +
                         (route.thread == platform::ads::DeliveryThread::Main ? " main" : " worker"));
            TearDownEngine();
            outcomes.clear();
            // The recorded outcomes are static and survive the teardown of the engine; without
            // clearing them the count of one below would fail from the second combination on.
            AdsManager::ClearRewardOutcomes();
            const SdkNetwork network = route.priority == AdSdkType::Admob ? SdkNetwork::Admob : SdkNetwork::Max;
            // The delivery thread is chosen before StartAll, so that the reports made during
            // start-up use it too.
            sandbox.SetThread(network, route.thread);
            StartAll([&](monetization::AdsSetting& s) { s.rewardedAdPriority = route.priority; });
            int dismissed = 0;
            manager->onRewardedDismiss.AddListener([&] { dismissed++; });
            sandbox.SetViewer(c.mode, c.seconds);
            RequestRewarded("ClaimRewardedCash");
            if (c.closeAt > 0) {
                Run(c.closeAt);
                sandbox.CloseFullScreen();
            }
            // Long enough for the slowest answer: the ad closed at about 10 s is answered after
            // the 1 s grace, near 11 s.
            Run(12);
            EXPECT_EQ(outcomes, c.outcomes);
            EXPECT_EQ(dismissed, network == SdkNetwork::Max ? c.dismissEvents : c.dismissEventsAdmob);
            // RewardCompleted is true while a request is waiting for its answer, so it must be
            // false again once the callback has run.
            EXPECT_FALSE(manager->RewardCompleted);
            ASSERT_EQ(AdsManager::RewardOutcomes().size(), 1u);
            EXPECT_EQ(AdsManager::RewardOutcomes()[0].placement, "ClaimRewardedCash");
            // On the worker routes this shows that the reports were handed over to the main thread
            // before they reached the game.
            EXPECT_EQ(AdsManager::OffMainThreadCalls(), 0);
            std::vector<platform::ads::ShowRecord> shown;
            for (const auto& r : sandbox.Shows()) {
                if (r.format == SdkFormat::Rewarded) shown.push_back(r);
            }
            // An ad that fails to present leaves no show record, though the request is still
            // answered and the dismiss event still raised.
            EXPECT_EQ(shown.size(), c.mode == ViewerMode::PresentFail ? 0u : 1u);
            if (!shown.empty()) {
                EXPECT_EQ(shown.back().network, network);
            }
            // The next request is accepted again.
            sandbox.SetViewer(ViewerMode::Watch, 1);
            // Gives the network time to load another ad, since the last one has been used up.
            Run(2);
            RequestRewarded();
            Run(3);
            EXPECT_EQ(outcomes.size(), c.outcomes.size() + 1);
        }
    }
}

// Two requests arrive while a first ad stays on screen. The online one is refused with a log line
// and its callback is never called; the offline one is answered false at once. Neither may disturb
// the first request.
TEST_F(AdsPacingTest, RewardedRefusalsAndFailures) {
    StartAll();
    sandbox.SetViewer(ViewerMode::Stay, 0);
    RequestRewarded("First");
    Run(1);
    std::vector<bool> second;
    manager->PlayRewardedAd([&](bool v) { second.push_back(v); }, "Second");
    EXPECT_TRUE(LogHas("Already in a rewarded ad"));
    // Offline, a request answers false at once and the one in progress keeps
    // its callback.
    Internet(false);
    manager->PlayRewardedAd([&](bool v) { second.push_back(v); }, "Offline");
    // One element only: the false comes from the offline request, and "Second" has added nothing.
    EXPECT_EQ(second, (std::vector<bool>{false}));
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"No Internet Connection!"}));
    // The first request is still open, so the offline answer must not have cleared the flag.
    EXPECT_TRUE(manager->RewardCompleted);
    Internet(true);
    sandbox.CloseFullScreen();
    Run(1.5);  // the close's grace
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));

}

// A close without a reward waits a grace of 1 s of real time for the reward
// report; a report after the grace changes nothing, and a request made
// during the grace is refused (the first one is still unanswered).
TEST_F(AdsPacingTest, AClosedRewardedAdIsAnsweredFalseOnlyAfterTheGrace) {
    StartAll();
    sandbox.SetViewer(ViewerMode::Skip, 2);
    RequestRewarded("Skipped");
    Run(2.1);  // closed at 2.05
    ASSERT_FALSE(sandbox.OnScreen(SdkFormat::Interstitial));
    EXPECT_TRUE(outcomes.empty()) << "no answer within the grace";
    std::vector<bool> during;
    manager->PlayRewardedAd([&](bool v) { during.push_back(v); }, "DuringTheGrace");
    EXPECT_TRUE(LogHas("Already in a rewarded ad"));
    // The ad closed at 2.05, so the grace ends at 3.05; this run reaches 3.1.
    Run(1.0);
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));
    // Calls the manager's handler directly, as MAX would, about a second after the answer was
    // given. The request is no longer open, so the report must add neither an answer nor a
    // recorded outcome.
    manager->OnRewardedAdDismissedFrom(applovin, true);  // a reward far too late
    Run(1.0);
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));
    // A refused request gets no answer at all, not even false.
    EXPECT_TRUE(during.empty());
    EXPECT_EQ(AdsManager::RewardOutcomes().size(), 1u);
}

// The close report never comes: the ad leaves the screen silently. The next
// resume (after the grace) or a minute after the show answers the request by
// the 25-s rule, and the next request is served.
TEST_F(AdsPacingTest, ARewardedAdWhoseCloseIsLostIsAnsweredAndTheNextRequestServed) {
    struct Case {
        const char* name;
        double resumeAt;  // after the show; 0: no resume
        // Seconds after the show by which the answer must have come. It may come up to 1.2 s
        // earlier, so 7.1 accepts 5.9 to 7.1.
        double answeredBy;
        bool value;
    };
    // A resume at 6 s is under 25 s, so the answer is false and due by 7.1, when the 1 s grace has
    // passed. A resume at 30 s is past both limits and gives true at once. Without a resume the
    // answer waits for the minute, and 60 s gives true as well.
    const Case cases[] = {
        {"resume 6 s after the show", 6.0, 7.1, false},
        {"resume 30 s after the show", 30.0, 30.1, true},
        {"no resume: a minute", 0.0, 60.1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDownEngine();
        outcomes.clear();
        StartAll();
        sandbox.SetViewer(ViewerMode::LostClose, 5);
        RequestRewarded("LostClose");
        const double shownAt = Now();
        Run(5.5);
        ASSERT_FALSE(sandbox.OnScreen(SdkFormat::Interstitial)) << "the ad has left the screen";
        if (c.resumeAt > 0) {
            // 5.5 s have already run since the show, so only the rest is left to wait.
            Run(c.resumeAt - 5.5);
            eng->SetPaused(true);
            eng->SetPaused(false);
        }
        while (outcomes.empty() && Now() < shownAt + 90) eng->Step();
        EXPECT_EQ(outcomes, (std::vector<bool>{c.value}));
        EXPECT_LE(Now(), shownAt + c.answeredBy);
        EXPECT_GE(Now(), shownAt + c.answeredBy - 1.2);
        sandbox.SetViewer(ViewerMode::Watch, 1);
        Run(2);
        RequestRewarded("Next");
        Run(3);
        EXPECT_EQ(outcomes, (std::vector<bool>{c.value, true}));
    }
}

// Two toasts but one answer: the request is recorded once however many networks were found empty.
// No step runs between the request and the checks, so all of this happens inside the call.
TEST_F(AdsPacingTest, NoRewardedAdOnEitherNetworkGivesTwoToastsAndFalse) {
    sandbox.SetFill(SdkNetwork::Admob, SdkFormat::Rewarded, false);
    sandbox.SetFill(SdkNetwork::Max, SdkFormat::Rewarded, false);
    StartAll();
    RequestRewarded("NoFill");
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Sorry, No Ad is available right now",
                                                  "Sorry, No Ad is available right now"}));
    EXPECT_FALSE(manager->RewardCompleted);
    EXPECT_EQ(AdsManager::RewardOutcomes().size(), 1u);
}

// The manager has to let go of the answered request before it calls the callback. Were it to clear
// its state afterwards, the request made inside the callback would be refused or wiped, and the
// second answer would never come.
TEST_F(AdsPacingTest, ACallbackThatAsksForTheNextRewardedAdKeepsItsRequest) {
    StartAll();
    sandbox.SetViewer(ViewerMode::Watch, 1);
    manager->PlayRewardedAd(
        [this](bool first) {
            outcomes.push_back(first);
            // MAX's ad is still on screen, so AdMob's cannot present: the
            // new request is kept and answered (false), not lost.
            RequestRewarded("Again");
        },
        "First");
    Run(5);
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(manager->RewardCompleted);
}

// After the start-up loads failed, neither network reloads a rewarded ad by
// itself; the manager asks the preferred one (the other one while the
// preferred has not started) once per AdsCheckingTime until one is there.
TEST_F(AdsPacingTest, RewardedAdsComeBackAfterFailedStartUpLoads) {
    struct Case {
        const char* name;
        AdSdkType priority;
        bool maxStarts;
        SdkNetwork asked;
    };
    const Case cases[] = {
        {"MAX preferred", AdSdkType::Applovin, true, SdkNetwork::Max},
        {"AdMob preferred", AdSdkType::Admob, true, SdkNetwork::Admob},
        {"MAX preferred but never started", AdSdkType::Applovin, false, SdkNetwork::Admob},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDownEngine();
        sandbox.SetFill(SdkNetwork::Admob, SdkFormat::Rewarded, false);
        sandbox.SetFill(SdkNetwork::Max, SdkFormat::Rewarded, false);
        // An empty latency stands for an SDK that never finishes starting, which makes the manager
        // turn to the other network.
        if (!c.maxStarts) sandbox.SetInitLatency(SdkNetwork::Max, std::nullopt);
        CreateManager([&](monetization::AdsSetting& s) { s.rewardedAdPriority = c.priority; });
        Run(10);
        ASSERT_FALSE(manager->RewardedAdAvailable());
        const SdkNetwork other = c.asked == SdkNetwork::Max ? SdkNetwork::Admob : SdkNetwork::Max;
        // Counts taken after the start-up loads have failed, so that the checks below see only the
        // later ones.
        const int asked = sandbox.Loads(c.asked, SdkFormat::Rewarded).requested;
        const int notAsked = sandbox.Loads(other, SdkFormat::Rewarded).requested;
        Run(20);  // five periods of 4 s
        const int perAsk = c.asked == SdkNetwork::Admob ? 2 : 1;  // AdMob walks its two units
        // Five asks are expected in 20 s, and one more or fewer is allowed for where the 20 s fall
        // within a period: 4 to 6 loads for MAX, 8 to 12 for AdMob.
        EXPECT_GE(sandbox.Loads(c.asked, SdkFormat::Rewarded).requested - asked, 4 * perAsk);
        EXPECT_LE(sandbox.Loads(c.asked, SdkFormat::Rewarded).requested - asked, 6 * perAsk);
        EXPECT_EQ(sandbox.Loads(other, SdkFormat::Rewarded).requested, notAsked);
        sandbox.SetFill(c.asked, SdkFormat::Rewarded, true);
        // One full period for the next ask to come round, and a second for its load to finish.
        Run(settings->AdsCheckingTime + 1.0);
        EXPECT_TRUE(manager->RewardedAdAvailable());
    }
}

// The new-warrior card holds the game clock at 0; the manager's own delayed
// steps still come: the app-open guard is released 5 s after the close and
// the ad buttons check again 3 s after a rewarded ad starts.
TEST_F(AdsPacingTest, AHeldGameClockDoesNotHoldTheManagersDelayedSteps) {
    StartAll();
    sandbox.SetViewer(ViewerMode::Skip, 1);
    manager->ShowAppOpen("UnPauseGame");
    ASSERT_TRUE(AdsManager::ShowingAppOpen);
    engine::Time::SetTimeScale(0.0f);
    Run(2);  // closed at 1.05
    ASSERT_FALSE(sandbox.OnScreen(SdkFormat::Interstitial));
    // The ad closed at 1.05 and the guard lasts 5 s, to 6.05; the two runs together reach 6.5.
    Run(4.5);
    EXPECT_FALSE(AdsManager::ShowingAppOpen);
    eng->SetPaused(true);
    eng->SetPaused(false);
    EXPECT_TRUE(LogHas("Application Paused: False")) << "resumes are heard again";

    sandbox.SetViewer(ViewerMode::Stay, 0);
    RequestRewarded("HeldClock");
    EXPECT_FALSE(AdsManager::CanCheckAdButtonAdAvailability);
    engine::Time::SetTimeScale(0.0f);
    // Half a second more than the 3 s after which the ad buttons may check again.
    Run(3.5);
    EXPECT_TRUE(AdsManager::CanCheckAdButtonAdAvailability);
    sandbox.CloseFullScreen();
    // Covers the 1 s grace after the close. The ad was up for about 3.5 s without a reward, so the
    // answer is false.
    Run(2);
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));
}

// A full-screen ad can itself pause and resume the application. The manager therefore lets one
// resume pass after such an ad, and only the next one brings up an app-open ad.
TEST_F(AdsPacingTest, AfterAFullScreenAdTheFirstResumeIsSwallowedAndTheSecondShowsAnAppOpenAd) {
    StartAll();
    WaitGapOver();
    manager->PlayInterstitialAd("GameComplete3");
    Run(7);
    eng->SetPaused(true);
    eng->SetPaused(false);
    Run(1);
    EXPECT_TRUE(ShownPlacements(SdkFormat::AppOpen).empty());
    eng->SetPaused(true);
    eng->SetPaused(false);
    Run(1);
    EXPECT_EQ(ShownPlacements(SdkFormat::AppOpen), (std::vector<std::string>{"UnPauseGame"}));
    EXPECT_TRUE(AdsManager::ShowingAppOpen);
    // While it shows (and 5 s after its close) resumes are ignored.
    eng->SetPaused(true);
    eng->SetPaused(false);
    Run(12);
    EXPECT_EQ(ShownPlacements(SdkFormat::AppOpen).size(), 1u);
    EXPECT_FALSE(AdsManager::ShowingAppOpen);
}

// No time is run after the manager is created, so the resume falls at the very start. The missing
// log line shows that it was dropped before any other rule was looked at.
TEST_F(AdsPacingTest, AResumeInTheFirstThreeSecondsDoesNothing) {
    CreateManager();
    eng->SetPaused(true);
    eng->SetPaused(false);
    EXPECT_FALSE(LogHas("Application Paused"));
}

TEST_F(AdsPacingTest, ShowAppOpenForceFullyIgnoresTheManagersRules) {
    eng->Prefs().DeleteKey("ShowAppOpenAfterwards");  // the first run
    StartAll();
    // An ad is loaded and ready, yet the manager's own flag forbids showing it on the first run.
    // Only the forced call goes past that flag, and it uses the placement "SplashEnd".
    EXPECT_FALSE(manager->_canShowNextAppOpen);
    EXPECT_TRUE(AdsManager::isAppOpenReady());
    EXPECT_TRUE(LogHas("Appopen CanShow  admob InSplash"));
    manager->ShowAppOpenForceFully();
    Run(1);
    EXPECT_EQ(ShownPlacements(SdkFormat::AppOpen), (std::vector<std::string>{"SplashEnd"}));
}

// The single show at the end proves three things: the ordinary request showed nothing, the first
// forced call had no ad and only started a load, and the second forced call showed that ad
// although ads are removed.
TEST_F(AdsPacingTest, WithAdsRemovedNoAppOpenAdLoadsUntilForcedAndThenOneShows) {
    // Set before start-up, because it has to keep the start-up loads from being made.
    eng->Prefs().SetInt("AdsRemoved", 1);
    StartAll();
    EXPECT_FALSE(AdsManager::isAppOpenReady());
    EXPECT_EQ(sandbox.Loads(SdkNetwork::Admob, SdkFormat::Interstitial).requested, 0);
    manager->ShowAppOpen("UnPauseGame");
    manager->ShowAppOpenForceFully();  // none held: a load starts
    Run(1);
    manager->ShowAppOpenForceFully();
    Run(1);
    EXPECT_EQ(ShownPlacements(SdkFormat::AppOpen), (std::vector<std::string>{"SplashEnd"}));
}

// The banner and the flag come back at different times. The banner is on screen again within a
// second of the failure, while ShowingAppOpen stays up for the 5 s guard and is checked after 6 s.
TEST_F(AdsPacingTest, AnAppOpenAdThatFailsToPresentReleasesTheBannersAndTheFlag) {
    StartAll();
    manager->ShowBanner();
    ASSERT_TRUE(AdsManager::BannerIsVisible);
    sandbox.SetViewer(ViewerMode::PresentFail, 0);
    manager->ShowAppOpen("UnPauseGame");
    EXPECT_TRUE(AdsManager::ShowingAppOpen);
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Banner));
    Run(1);
    EXPECT_TRUE(sandbox.OnScreen(SdkFormat::Banner)) << "the banner returns";
    Run(5);
    EXPECT_FALSE(AdsManager::ShowingAppOpen);
    sandbox.SetViewer(ViewerMode::Skip, 1);
    Run(3);  // the next app-open ad loads
    manager->ShowAppOpen("UnPauseGame");
    Run(0.5);
    // A single entry, although two requests were made: the failed one was never recorded as shown.
    EXPECT_EQ(ShownPlacements(SdkFormat::AppOpen), (std::vector<std::string>{"UnPauseGame"}));
}

TEST_F(AdsPacingTest, AppOpenLoadsRetryTenTimesThenWaitForAShowRequest) {
    sandbox.SetFill(SdkNetwork::Admob, SdkFormat::AppOpen, false);
    StartAll();
    Run(40);
    // One first load and ten retries make 11. The 40 s leave time for more, so the count also
    // shows that the retries have stopped.
    EXPECT_EQ(sandbox.Loads(SdkNetwork::Admob, SdkFormat::AppOpen).requested, 11);
    EXPECT_EQ(admob->currentAppOpenLoadingTry, 10);
    manager->ShowAppOpen("UnPauseGame");
    EXPECT_TRUE(LogHas("Admob: App open was null"));
    Run(3);
    // The show request finds no ad and sets loading going again: 11 + 2 = 13 within 3 s.
    EXPECT_EQ(sandbox.Loads(SdkNetwork::Admob, SdkFormat::AppOpen).requested, 13);
}

// The two formats go through their identifiers differently. Interstitials move on by themselves
// after each failure, while banners try one identifier each time the manager asks.
TEST_F(AdsPacingTest, InterstitialAndBannerIdentifierWalks) {
    sandbox.SetFill(SdkNetwork::Admob, SdkFormat::Interstitial, false);
    sandbox.SetFill(SdkNetwork::Admob, SdkFormat::Banner, false);
    sandbox.SetFill(SdkNetwork::Max, SdkFormat::Banner, false);
    StartAll();
    Run(3);
    EXPECT_EQ(sandbox.Loads(SdkNetwork::Admob, SdkFormat::Interstitial).requested, 3);
    // Back at the first identifier after three failures, and no fourth load: the walk goes through
    // once and stops.
    EXPECT_EQ(admob->_interIndex, 0);
    EXPECT_EQ(sandbox.Loads(SdkNetwork::Admob, SdkFormat::Banner).requested, 1);
    // The second banner identifier is tried when the manager asks again.
    for (int i = 0; i < 3; ++i) manager->ShowBanner();
    Run(1);
    // Three calls in a row add just one load to the first.
    EXPECT_EQ(sandbox.Loads(SdkNetwork::Admob, SdkFormat::Banner).requested, 2);
    EXPECT_EQ(admob->_bannerIndex, 0);
    // No view may be left behind by the failed loads, or the manager could take it for a loaded
    // banner.
    EXPECT_FALSE(admob->_bannerView);
}

}  // namespace
}  // namespace monetization_test
