// The manager's creation and start-up routine: the internet wait, the
// memory rule, the order and spacing of the services' starts.
#include "tests/monetization/ads/AdsFixture.h"

#include "platform/ads/admob/MobileAds.h"
#include "platform/ads/admob/Consent.h"
#include "platform/ads/max/MaxSdk.h"

namespace monetization_test {
namespace {

using monetization::AdSdkType;
using monetization::AdsManager;

// Checks how the manager sets itself up and which ad services it starts, when and in what order. A
// test changes the device, the sandbox or the settings first and then calls CreateManager, which
// runs the first frame; the services come up over the following seconds, so further time is
// stepped before the results are read. Tests that loop over cases call TearDownEngine at the top
// of each round. It replaces the engine and resets the sandbox and the log, so a case's conditions
// have to be set after it and before CreateManager.
class AdsManagerStartupTest : public AdsFixture {};

TEST_F(AdsManagerStartupTest, CreationAppliesTheStartUpRulesAndASecondManagerRemovesItself) {
    // The gap of 15 s replaces the fixture's 20 so that the manager has a value to correct: it
    // must come out as 20.
    CreateManager([](monetization::AdsSetting& s) {
        s.interstitialGap = 15;
        s.blockBanner = true;
    });
    EXPECT_EQ(AdsManager::Instance.Get(), manager);
    EXPECT_EQ(settings->interstitialGap, 20);
    EXPECT_FALSE(manager->adsGapOver);
    // CreateManager has already run one frame, so the timer stands one sixtieth of a second below
    // the gap: 20 - 0.0167 = 19.983.
    EXPECT_NEAR(manager->adGapTimer, 20.0f - 1.0f / 60.0f, 1e-4);
    EXPECT_TRUE(AdsManager::BlockBanner);
    EXPECT_EQ(eng->Device().sleepTimeout, engine::kSleepNeverSleep);
    // In the persistent scene the manager outlives scene changes.
    EXPECT_EQ(manager->GetNode().OwnerScene(), eng->PersistentScene());

    engine::Node* second = eng->CreateNode("AdsManager2");
    auto* other = second->AddComponent<AdsManager>();
    (void)other;
    // The second manager takes its whole node with it by the end of this frame, so `other` must
    // not be used afterwards and the check looks the node up by name.
    eng->Step();
    EXPECT_EQ(AdsManager::Instance.Get(), manager);
    EXPECT_EQ(eng->FindNodeByName("AdsManager2"), nullptr);
}

TEST_F(AdsManagerStartupTest, WithoutInternetItRetriesEveryTwoSecondsThenStartsInOrder) {
    // The connection is cut before the manager exists, because the first internet test already
    // falls in its first seconds.
    Internet(false);
    CreateManager();
    Run(7.0);
    EXPECT_EQ(LogCount("No Internet Re-Running Initialization"), 4);  // at 0, 2, 4, 6 s
    EXPECT_EQ(platform::ads::admob::MobileAds::InitializeCalls(), 0);
    Internet(true);
    const double back = Now();
    // Minus one means not started yet. The loop notes the first frame in which each service shows
    // a sign of life and gives up after 5 s; a service that never starts keeps -1 and fails the
    // checks below.
    double admobAt = -1, maxAt = -1;
    while (Now() < back + 5 && (admobAt < 0 || maxAt < 0)) {
        eng->Step();
        if (admobAt < 0 && platform::ads::admob::MobileAds::InitializeCalls() > 0) admobAt = Now();
        if (maxAt < 0 && platform::ads::max::MaxSdk::HasSdkKey()) maxAt = Now();
    }
    // The next test comes at most 2 s later; AdMob 0.1 s after Firebase,
    // MAX 1.5 s after AdMob.
    EXPECT_GT(admobAt, back);
    // Up to 2 s of waiting plus the 0.1 s step makes 2.1 s, which leaves 0.1 s for frame rounding.
    EXPECT_LE(admobAt, back + 2.2);
    // The tolerance of 0.05 s is three frames at 60 fps.
    EXPECT_NEAR(maxAt - admobAt, 1.5, 0.05);
    EXPECT_TRUE(LogHas("All SDKs Initialized"));
}

// One row of the memory table: the device, the setting that permits MAX on low memory, and what is
// expected. `anyStart` stands for AdMob, which starts whenever anything does; `maxStarts` is for
// MAX.
struct MemoryCase {
    int memoryMb;
    engine::RuntimePlatform platform;
    bool on2Gb;
    bool anyStart;
    bool maxStarts;
};

TEST_F(AdsManagerStartupTest, TheMemoryRule) {
    // The rows sit around the limits. 921 MB starts nothing even with the setting on; 2868 MB
    // starts AdMob alone unless the setting is on; 3000 MB starts both without it. The iPhone row
    // starts both at 1536 MB, so the Android limit does not apply there.
    const MemoryCase cases[] = {
        {921, engine::RuntimePlatform::Android, true, false, false},   // 0.9 GB
        {2868, engine::RuntimePlatform::Android, false, true, false},  // 2.9 GB
        {2868, engine::RuntimePlatform::Android, true, true, true},
        {3000, engine::RuntimePlatform::Android, false, true, true},   // 3.0 GB
        {1536, engine::RuntimePlatform::IPhonePlayer, false, true, true},
    };
    for (const MemoryCase& c : cases) {
        SCOPED_TRACE(c.memoryMb);
        // This comes before the device values are set, since they belong to the engine that is
        // replaced here. It also clears the log, or the second row's memory message would still be
        // found in the third.
        TearDownEngine();
        eng->Device().systemMemorySize = c.memoryMb;
        eng->Device().platform = c.platform;
        CreateManager([&](monetization::AdsSetting& s) { s.showMediationOn2Gb = c.on2Gb; });
        Run(4.0);
        EXPECT_EQ(admob->isInitialized, c.anyStart);
        EXPECT_EQ(applovin->isInitialized, c.maxStarts);
        EXPECT_EQ(LogHas("Not Enough Memory to Initialize Applovin"), c.anyStart && !c.maxStarts);
        // When MAX is left out, all four priorities move to AdMob so that no format prefers a
        // network that is not running. If nothing starts they stay on MAX: the 921 MB row expects
        // Applovin.
        const AdSdkType expected = c.anyStart && !c.maxStarts ? AdSdkType::Admob : AdSdkType::Applovin;
        EXPECT_EQ(settings->rewardedAdPriority, expected);
        EXPECT_EQ(settings->interstitialAdPriority, expected);
        EXPECT_EQ(settings->bannerAdSdkType, expected);
        EXPECT_EQ(settings->mrecAdSdkType, expected);
        // Too little memory ends the routine quietly: it neither reports success nor waits for a
        // connection, and a query for a rewarded ad must still be answered with no.
        if (!c.anyStart) {
            EXPECT_FALSE(LogHas("All SDKs Initialized"));
            EXPECT_FALSE(LogHas("No Internet"));
            EXPECT_FALSE(manager->RewardedAdAvailable());
        }
    }
}

// A refusal and a failed consent update both keep AdMob from starting, while MAX does not depend
// on the outcome.
TEST_F(AdsManagerStartupTest, TheConsentStepDecidesWhetherAdmobStarts) {
    struct Case {
        platform::ads::ConsentOutcome outcome;
        bool started;
        const char* log;
    };
    const Case cases[] = {
        {platform::ads::ConsentOutcome::CanRequestAds, true, "Debug Consent=>Obtained"},
        {platform::ads::ConsentOutcome::CannotRequestAds, false, "Debug Consent=>Required"},
        {platform::ads::ConsentOutcome::Error, false, "Consent information update failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        TearDownEngine();
        // Set after the teardown, which resets the sandbox, and before the manager asks for
        // consent.
        sandbox.SetConsent(c.outcome);
        CreateManager([](monetization::AdsSetting& s) {
            s.showConsentMsg = true;
            s.testAds = true;
            s.debugGeography = monetization::DebugGeography::EEA;
        });
        Run(4);
        EXPECT_EQ(admob->isInitialized, c.started);
        EXPECT_TRUE(LogHas(c.log));
        EXPECT_TRUE(applovin->isInitialized) << "MAX starts either way";
        const auto request = platform::ads::ump::ConsentInformation::LastRequest();
        // The request is read through on the next line, so the test stops here if none was made.
        ASSERT_TRUE(request);
        EXPECT_EQ(request->consentDebugSettings.testDeviceHashedIds,
                  std::vector<std::string>{admob->consentTestDeviceHashedId});
        if (c.started) {
            // testAds: the public test units, the MREC with the banner's.
            EXPECT_EQ(sandbox.Loads(SdkNetwork::Admob, SdkFormat::Mrec).requested, 1);
            // The fixture's own banner identifiers must not be in use here: `testAds` takes
            // precedence over them.
            EXPECT_EQ(admob->_bannerImp.adUnit(), "ca-app-pub-3940256099942544/6300978111");
        }
    }
}

TEST_F(AdsManagerStartupTest, BothNetworksLoadTheirFormatsOnceStarted) {
    StartAll();
    EXPECT_TRUE(admob->HasRewarded(false));
    EXPECT_TRUE(admob->HasInterstitial(false));
    EXPECT_TRUE(admob->isAppopenLoaded());
    EXPECT_TRUE(admob->MrecLoaded);
    EXPECT_TRUE(applovin->HasRewarded(false));
    EXPECT_TRUE(applovin->HasInterstitial(false));
    EXPECT_TRUE(applovin->BannerLoaded);
    // The MAX MREC is created at start and loads on the first MREC request.
    EXPECT_FALSE(applovin->MrecLoaded);
    // A MAX banner that loads displaces AdMob's.
    EXPECT_FALSE(admob->_bannerView);
    // The loaded flag has to fall together with the view, or a later show would count on a banner
    // that is gone.
    EXPECT_FALSE(admob->BannerLoaded);
    manager->ShowMrec("LoadingPanel");  // AdMob's is shown, MAX's requested
    EXPECT_TRUE(AdsManager::MrecIsVisible);
    Run(1);
    EXPECT_TRUE(applovin->MrecLoaded);
    EXPECT_FALSE(admob->MrecLoaded) << "a MAX MREC that loads displaces AdMob's";
    // The ad callbacks must reach the manager on the main thread; one call from elsewhere makes
    // this count non-zero.
    EXPECT_EQ(AdsManager::OffMainThreadCalls(), 0);
}

TEST_F(AdsManagerStartupTest, NoUnitIdentifierOrSdkKeyIsEverLogged) {
    StartAll();
    manager->ShowBanner();
    manager->ShowMrec("LoadingPanel");
    // Set by hand so that the app-open show below is not held back and its log lines are covered
    // too.
    manager->_canShowNextAppOpen = true;
    manager->ShowAppOpen("UnPauseGame");
    Run(8);
    RequestRewarded();
    Run(8);
    // A failed load is included because error messages are a likely place for a unit identifier to
    // slip into the log.
    sandbox.SetFill(SdkNetwork::Admob, SdkFormat::Interstitial, false);
    admob->RequestInterstitial();
    Run(3);
    std::vector<std::string> secrets = {settings->maxSDKKey, settings->maxBanner, settings->maxInterstitial,
                                        settings->maxRewarded, settings->maxMrecId};
    // The lists are walked by pointer, so they are not copied before their identifiers are
    // collected.
    for (auto* list : {&settings->bannerIds, &settings->mrecIds, &settings->interstitialIds, &settings->rewardedIds,
                       &settings->appOpenIds}) {
        secrets.insert(secrets.end(), list->begin(), list->end());
    }
    // A nearly empty log would pass the search below without proving anything, so more than 20
    // lines are required first.
    ASSERT_GT(engine::Log::Lines(100000).size(), 20u);
    for (const auto& line : engine::Log::Lines(100000)) {
        for (const auto& secret : secrets) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
}

}  // namespace
}  // namespace monetization_test
