// The sandbox ad SDKs behave like the real ones seen from an adapter:
// latency, fill and error codes, delivery threads, the viewer's modes,
// view states, paid events and the consent outcomes.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/ads/SandboxAds.h"
#include "platform/ads/SandboxSdks.h"
#include "platform/ads/admob/BannerView.h"
#include "platform/ads/admob/Consent.h"
#include "platform/ads/admob/FullScreenAd.h"
#include "platform/ads/admob/MobileAds.h"
#include "platform/ads/max/MaxSdk.h"

namespace platform::ads {
namespace {

using admob::AdError;
using max::MaxSdk;
using max::MaxSdkCallbacks;

// Drives the simulated ad SDKs from a clock the test moves by hand, so latencies of many seconds
// pass without real waiting. A test typically sets the sandbox's behaviour (fill, latency, thread,
// viewer or consent), subscribes to SDK callbacks, makes the calls an adapter would make, runs the
// clock and compares what the callbacks recorded. The sandbox is one shared instance and the MAX
// events are static, so the fixture resets them around each test, and tests that loop over a table
// reset them again for each row.
class SandboxAdsTest : public ::testing::Test {
protected:
    // Handlers capture test locals by reference, so the tests count on this reset to drop
    // subscriptions before those locals are gone.
    void SetUp() override { ResetSandboxSdks(); }
    void TearDown() override { ResetSandboxSdks(); }
    SandboxAds& sandbox = SandboxAds::Instance();
    // Simulated time in seconds. The load and viewer tables set it back to 0 after resetting the
    // sandbox, so each of their rows starts from the same time.
    double now = 0;
    // The connection state that Run hands to the sandbox with every step; the load table turns it
    // off to get the network errors.
    bool online = true;
    // Advances the sandbox clock in 50 ms steps, like frames.
    void Run(double seconds) {
        const double end = now + seconds;
        // Repeated additions of 0.05 are not exact. Run(1) is meant to take 20 steps, and without
        // the tolerance a sum landing a hair below the end would add a 21st.
        while (now < end - 1e-9) {
            // Time moves before the pump, so Run(0.9) from 0 pumps at 0.05 up to 0.9 and not at
            // its starting time.
            now += 0.05;
            sandbox.Pump(now, online);
        }
    }
    // MAX with its key, started.
    void StartMax() {
        // The key has to come before InitializeSdk: without one, MAX never becomes initialized, as
        // a test below shows.
        MaxSdk::SetSdkKey("sandbox-key");
        MaxSdk::InitializeSdk();
        // Initialization completes through the pump, not inside InitializeSdk, so the clock has to
        // run before MAX can be used.
        Run(1);
        // A failed ASSERT returns from this helper alone; the calling test carries on after it.
        ASSERT_TRUE(MaxSdk::IsInitialized());
    }
};

// One row of the load table: the first three fields set up the sandbox, the last three are the
// expected answer. Being offline outranks fill, so a row with fill on and online off expects a
// network error.
struct LoadCase {
    SdkNetwork network;
    bool fill;
    bool online;
    bool filled;
    // 0 with an empty message means that no error was reported, because the test's own variables
    // start with those values.
    int code;
    const char* message;
};

// Gives each load a latency of 1.0 s and looks twice: at 0.9 s nothing may have arrived, and at
// 1.1 s the answer must be there with the network's own code and message.
TEST_F(SandboxAdsTest, FullScreenLoadsAnswerAfterTheLatencyWithTheNetworksCodes) {
    const LoadCase cases[] = {
        {SdkNetwork::Admob, true, true, true, 0, ""},
        {SdkNetwork::Admob, false, true, false, 3, "No fill"},
        {SdkNetwork::Admob, true, false, false, 2, "Network error"},
        {SdkNetwork::Max, true, true, true, 0, ""},
        {SdkNetwork::Max, false, true, false, 204, "No fill"},
        {SdkNetwork::Max, true, false, false, -1009, "No network"},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(std::string(NetworkName(c.network)) + (c.fill ? " fill" : " nofill") + (c.online ? "" : " offline"));
        ResetSandboxSdks();
        now = 0;
        online = c.online;
        // Tells the freshly reset sandbox the time and the connection state before any request is
        // made.
        sandbox.Pump(0, online);
        sandbox.SetFill(c.network, SdkFormat::Interstitial, c.fill);
        sandbox.SetLatency(c.network, SdkFormat::Interstitial, 1.0);
        // Left empty until a callback runs, which keeps "no answer yet" apart from "answered
        // without an ad".
        std::optional<bool> filled;
        int code = 0;
        std::string message;
        if (c.network == SdkNetwork::Admob) {
            // AdMob delivers on a worker thread by default. On the main thread the callback runs
            // during Run, so it can write these locals without locking.
            sandbox.SetThread(SdkNetwork::Admob, DeliveryThread::Main);
            admob::InterstitialAd::Load("unit", {}, [&](std::shared_ptr<admob::InterstitialAd> ad, std::optional<AdError> e) {
                filled = ad != nullptr;
                // The comma keeps both assignments under the one condition; the error is empty
                // when the load succeeds.
                if (e) code = e->code, message = e->message;
            });
        } else {
            // Uses up a second of simulated time before the load is requested, so the 0.9 s below
            // still counts from the request. In the offline row it also requires that MAX
            // initializes without a connection.
            StartMax();
            // MAX reports loads through static events rather than a callback passed to the load,
            // so the handlers must be in place before LoadInterstitial.
            MaxSdkCallbacks::Interstitial::OnAdLoadedEvent.Add([&](const std::string&, const max::AdInfo&) { filled = true; });
            MaxSdkCallbacks::Interstitial::OnAdLoadFailedEvent.Add([&](const std::string&, const max::ErrorInfo& e) {
                filled = false, code = e.Code, message = e.Message;
            });
            MaxSdk::LoadInterstitial("unit");
        }
        Run(0.9);
        EXPECT_FALSE(filled.has_value()) << "answered before the latency";
        Run(0.2);
        ASSERT_TRUE(filled.has_value());
        EXPECT_EQ(*filled, c.filled);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(message, c.message);
        const LoadCounts counts = sandbox.Loads(c.network, SdkFormat::Interstitial);
        EXPECT_EQ(counts.requested, 1);
        // One request must end in exactly one outcome, filled or failed, never both.
        EXPECT_EQ(counts.filled + counts.failed, 1);
    }
}

// A count of 2 makes loads 1 and 2 fail, after which loads 3 and 4 fill again by the standing
// setting.
TEST_F(SandboxAdsTest, FillWithACountAppliesToThatManyLoadsThenTheSettingReturns) {
    sandbox.SetThread(SdkNetwork::Admob, DeliveryThread::Main);
    sandbox.SetFill(SdkNetwork::Admob, SdkFormat::Rewarded, false, 2);
    std::vector<bool> results;
    for (int i = 0; i < 4; ++i) {
        admob::RewardedAd::Load("unit", {}, [&](std::shared_ptr<admob::RewardedAd> ad, std::optional<AdError>) {
            results.push_back(ad != nullptr);
        });
        // Long enough for each load to be answered before the next is requested, so the results
        // line up with the order of the loads.
        Run(0.6);
    }
    EXPECT_EQ(results, (std::vector<bool>{false, false, true, true}));
}

// Each callback stores the id of the thread it runs on, and the ids are compared with the test's
// own thread, first with the default delivery and then with MAX switched to a worker.
TEST_F(SandboxAdsTest, AdmobDeliversOnItsWorkerThreadAndMaxOnTheMainThreadUntilSetOtherwise) {
    const auto main = std::this_thread::get_id();
    std::thread::id admobThread, maxThread;
    admob::MobileAds::Initialize([&](const admob::InitializationStatus&) { admobThread = std::this_thread::get_id(); });
    MaxSdk::SetSdkKey("sandbox-key");
    MaxSdkCallbacks::OnSdkInitializedEvent.Add([&](const max::SdkConfiguration&) { maxThread = std::this_thread::get_id(); });
    MaxSdk::InitializeSdk();
    Run(1);
    // A default-constructed id stands for no thread, so this proves that the callback ran at all;
    // the next check alone would also pass if it had not.
    EXPECT_NE(admobThread, std::thread::id());
    EXPECT_NE(admobThread, main);
    EXPECT_EQ(maxThread, main);

    // Set after initialization on purpose: the setting must apply to deliveries from here on, not
    // just to those of a newly started SDK.
    sandbox.SetThread(SdkNetwork::Max, DeliveryThread::Worker);
    std::thread::id loaded;
    MaxSdkCallbacks::Rewarded::OnAdLoadedEvent.Add([&](const std::string&, const max::AdInfo&) { loaded = std::this_thread::get_id(); });
    MaxSdk::LoadRewardedAd("r");
    Run(1);
    EXPECT_NE(loaded, main);
    EXPECT_NE(loaded, std::thread::id());
}

TEST_F(SandboxAdsTest, ExecuteInUpdateGoesThroughTheMainThreadQueue) {
    std::vector<std::function<void()>> queue;
    // The queue only stores the functions, so the test decides when the main thread gets to them.
    sandbox.SetMainThreadQueue([&](std::function<void()> f) { queue.push_back(std::move(f)); });
    bool ran = false;
    admob::MobileAds::ExecuteInUpdate([&] { ran = true; });
    // ExecuteInUpdate must hand the function over without running it inline, even when it is
    // called from the main thread.
    EXPECT_FALSE(ran);
    ASSERT_EQ(queue.size(), 1u);
    queue[0]();
    EXPECT_TRUE(ran);
}

// Covers two ways for start-up to hang: AdMob told never to answer, and MAX started without a key.
// Neither reports an error, so an adapter needs a timeout of its own to notice.
TEST_F(SandboxAdsTest, InitializationThatNeverCompletesAndMaxWithoutAKey) {
    // An empty latency means that initialization never completes, unlike 0, which would be a
    // number of seconds.
    sandbox.SetInitLatency(SdkNetwork::Admob, std::nullopt);
    bool done = false;
    admob::MobileAds::Initialize([&](const admob::InitializationStatus&) { done = true; });
    MaxSdk::InitializeSdk();  // no key
    Run(30);
    EXPECT_FALSE(done);
    EXPECT_FALSE(admob::MobileAds::Initialized());
    EXPECT_FALSE(MaxSdk::IsInitialized());
}

// The events of one rewarded presentation on MAX, with their times.
struct ViewerCase {
    ViewerMode mode;
    // How long the viewer stays before the mode takes effect, counted from the ad's appearance at
    // 0.05. Skip with 3 therefore hides at 3.05.
    double seconds;
    // Each entry is the event's name and the seconds since the show call, in order of arrival.
    std::vector<std::string> events;
};

// Loads and shows one rewarded ad for each mode and compares the whole timed sequence. In Watch
// with 5 s the ad appears at 0.05, the reward follows at 5.05 and the close half a second later;
// CloseFirst swaps the two, with the reward 0.2 s after the close, so code that settles the reward
// on closing would miss it.
TEST_F(SandboxAdsTest, TheViewerModesGiveTheirSequencesOfEvents) {
    const ViewerCase cases[] = {
        {ViewerMode::Watch, 5, {"shown@0.05", "paid@0.05", "reward@5.05", "hidden@5.55"}},
        {ViewerMode::Skip, 3, {"shown@0.05", "paid@0.05", "hidden@3.05"}},
        {ViewerMode::CloseFirst, 10, {"shown@0.05", "paid@0.05", "hidden@10.05", "reward@10.25"}},
        {ViewerMode::Twice, 5, {"shown@0.05", "paid@0.05", "reward@5.05", "reward@5.1", "hidden@5.55", "hidden@5.6"}},
        {ViewerMode::Stay, 5, {"shown@0.05", "paid@0.05"}},
        {ViewerMode::PresentFail, 5, {"failed@0.1"}},
        {ViewerMode::LostClose, 5, {"shown@0.05", "paid@0.05"}},  // gone at 5.05, and nothing said
    };
    for (const ViewerCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ResetSandboxSdks();
        now = 0;
        StartMax();
        MaxSdk::LoadRewardedAd("r");
        Run(1);
        ASSERT_TRUE(MaxSdk::IsRewardedAdReady("r"));
        std::vector<std::string> events;
        // Taken after start-up and loading, so the recorded times count from the show call.
        double start = now;
        auto at = [&](const char* what) {
            char text[48];
            std::snprintf(text, sizeof text, "%s@%g", what, std::round((now - start) * 100) / 100);
            events.push_back(text);
        };
        using R = MaxSdkCallbacks::Rewarded;
        R::OnAdDisplayedEvent.Add([&](const std::string&, const max::AdInfo&) { at("shown"); });
        R::OnAdRevenuePaidEvent.Add([&](const std::string&, const max::AdInfo&) { at("paid"); });
        R::OnAdReceivedRewardEvent.Add([&](const std::string&, const max::Reward&, const max::AdInfo&) { at("reward"); });
        R::OnAdHiddenEvent.Add([&](const std::string&, const max::AdInfo&) { at("hidden"); });
        R::OnAdDisplayFailedEvent.Add([&](const std::string&, const max::ErrorInfo&, const max::AdInfo&) { at("failed"); });
        sandbox.SetViewer(c.mode, c.seconds);
        // Pump at the exact event times so that the recorded times are exact.
        MaxSdk::ShowRewardedAd("r", "Test");
        // 240 steps of 0.05 s make 12 s, which passes the latest expected event at 10.25 and
        // leaves time for an unexpected one to show up.
        for (int i = 1; i <= 240; ++i) {
            // Multiplied out from the start instead of added up as in Run, so rounding errors do
            // not grow over the 240 steps.
            now = start + i * 0.05;
            // The small excess lets an event due exactly on this step fire now, even if its
            // computed time is a rounding error later.
            sandbox.Pump(now + 1e-9, true);
        }
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(MaxSdk::IsRewardedAdReady("r")) << "an ad is shown once";
        // The ad is a rewarded one but the query names Interstitial, so this relies on the
        // full-screen formats sharing one place on screen. LostClose must have freed it although
        // no hidden event came.
        EXPECT_EQ(sandbox.OnScreen(SdkFormat::Interstitial).has_value(), c.mode == ViewerMode::Stay)
            << "only a staying viewer keeps the ad on screen";
    }
}

// Loads two interstitials, shows the first to a viewer who never leaves, and checks that the
// second is refused without disturbing the first.
TEST_F(SandboxAdsTest, StayKeepsTheAdOnScreenUntilTheViewerClosesItAndASecondAdCannotPresent) {
    sandbox.SetThread(SdkNetwork::Admob, DeliveryThread::Main);
    sandbox.SetViewer(ViewerMode::Stay, 0);
    std::shared_ptr<admob::InterstitialAd> first, second;
    admob::InterstitialAd::Load("a", {}, [&](auto ad, auto) { first = ad; });
    admob::InterstitialAd::Load("b", {}, [&](auto ad, auto) { second = ad; });
    Run(1);
    ASSERT_TRUE(first && second);
    int closed = 0;
    std::string failure;
    // AdMob's events belong to the ad object, so each ad gets its own handler and no unit id has
    // to be compared.
    first->OnAdFullScreenContentClosed.Add([&] { closed++; });
    second->OnAdFullScreenContentFailed.Add([&](const AdError& e) { failure = e.message; });
    first->Show("One");
    // Gives the first ad time to take the screen, so that the second one finds it occupied.
    Run(0.2);
    second->Show("Two");
    // A simulated minute, long enough to show that no close comes by itself.
    Run(60);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(failure, "Another full-screen ad is on screen");
    ASSERT_TRUE(sandbox.OnScreen(SdkFormat::Interstitial));
    EXPECT_EQ(sandbox.OnScreen(SdkFormat::Interstitial)->placement, "One");
    // Returns true because an ad was there to close; the same call at the end of the test finds
    // none and returns false.
    EXPECT_TRUE(sandbox.CloseFullScreen());
    Run(0.1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Interstitial));
    EXPECT_FALSE(first->CanShowAd());
    EXPECT_FALSE(sandbox.CloseFullScreen());
}

// Destroys an ad while it is being shown and checks that neither the reward nor the close gets
// through afterwards.
TEST_F(SandboxAdsTest, ADestroyedAdmobAdReportsNothingMore) {
    sandbox.SetThread(SdkNetwork::Admob, DeliveryThread::Main);
    std::shared_ptr<admob::RewardedAd> ad;
    admob::RewardedAd::Load("r", {}, [&](auto a, auto) { ad = a; });
    Run(1);
    ASSERT_TRUE(ad);
    int events = 0;
    ad->OnAdFullScreenContentClosed.Add([&] { events++; });
    ad->Show([&](const admob::Reward&) { events++; }, "P");
    // The ad is up but neither reward nor close has come after this second, as the count of 0 at
    // the end confirms.
    Run(1);
    ad->Destroy();
    // Ten more seconds give any event still pending for the destroyed ad time to arrive.
    Run(10);
    EXPECT_EQ(events, 0);
}

// Follows a view through load, show, move, hide and show again, and then destroys another view in
// the middle of its load.
TEST_F(SandboxAdsTest, AdmobBannerViewsLoadHiddenAndReportAPaidEventEachTimeTheyComeOnScreen) {
    sandbox.SetThread(SdkNetwork::Admob, DeliveryThread::Main);
    // AdMob counts money in micros, so 2500 is 0.0025 of a currency unit.
    sandbox.SetAdmobPaidMicros(2500);
    auto view = admob::BannerView::Create("b", admob::AdSize::AnchoredAdaptive(admob::AdSize::FullWidth),
                                          admob::AdPosition::Bottom);
    int loaded = 0;
    std::vector<std::int64_t> paid;
    view->OnBannerAdLoaded.Add([&] { loaded++; });
    view->OnAdPaid.Add([&](const admob::AdValue& v) { paid.push_back(v.Value); });
    view->LoadAd({});
    Run(1);
    EXPECT_EQ(loaded, 1);
    // A loaded view stays off screen until Show is called.
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Banner));
    view->Show();
    view->SetPosition(admob::AdPosition::Top);
    Run(0.1);
    ASSERT_TRUE(sandbox.OnScreen(SdkFormat::Banner));
    EXPECT_EQ(sandbox.OnScreen(SdkFormat::Banner)->position, "Top");
    view->Hide();
    view->Show();
    Run(0.1);
    // One payment for each of the two Show calls. Moving the view to the top while it was shown
    // added none.
    EXPECT_EQ(paid, (std::vector<std::int64_t>{2500, 2500}));
    EXPECT_EQ(sandbox.Shows().size(), 2u);

    // A view destroyed while loading reports nothing.
    auto mrec = admob::BannerView::Create("m", admob::AdSize::MediumRectangle(), admob::AdPosition::Bottom);
    int mrecEvents = 0;
    mrec->OnBannerAdLoaded.Add([&] { mrecEvents++; });
    mrec->LoadAd({});
    mrec->Destroy();
    Run(1);
    EXPECT_EQ(mrecEvents, 0);
    // The request still counts although its view was destroyed before an answer came.
    EXPECT_EQ(sandbox.Loads(SdkNetwork::Admob, SdkFormat::Mrec).requested, 1);
}

// MAX has no view objects: a view is created, loaded, shown, moved and destroyed by its unit id,
// and the static events name the unit they concern.
TEST_F(SandboxAdsTest, MaxViewsAreAddressedByUnitAndFailedLoadsCarryTheError) {
    StartMax();
    sandbox.SetMaxPaidDollars(0.0031);
    MaxSdk::CreateMRec("m", 0.5f, 1.0f);
    // A view created from coordinates reports them as text with one decimal each.
    EXPECT_EQ(MaxSdk::ViewPosition("m"), "0.5,1.0");
    MaxSdk::CreateBanner("b", max::BannerPosition::BottomCenter);
    std::vector<std::string> events;
    MaxSdkCallbacks::Banner::OnAdLoadedEvent.Add([&](const std::string& u, const max::AdInfo& i) { events.push_back("loaded " + u + " " + i.NetworkName); });
    MaxSdkCallbacks::Banner::OnAdLoadFailedEvent.Add([&](const std::string& u, const max::ErrorInfo& e) { events.push_back("failed " + u + " " + std::to_string(e.Code)); });
    MaxSdkCallbacks::Banner::OnAdRevenuePaidEvent.Add([&](const std::string&, const max::AdInfo& i) { events.push_back("paid " + std::to_string(i.Revenue)); });
    // Just the next banner load fails, so the load after it can fill.
    sandbox.SetFill(SdkNetwork::Max, SdkFormat::Banner, false, 1);
    MaxSdk::LoadBanner("b");
    MaxSdk::LoadBanner("b");  // ignored while loading
    Run(1);
    MaxSdk::LoadBanner("b");
    Run(1);
    MaxSdk::ShowBanner("b");
    Run(0.1);
    // The first load fails with 204, the one made meanwhile leaves no trace, the third fills and
    // the show pays. std::to_string writes six decimals, hence 0.003100.
    EXPECT_EQ(events, (std::vector<std::string>{"failed b 204", "loaded b AppLovin", "paid 0.003100"}));
    ASSERT_TRUE(sandbox.OnScreen(SdkFormat::Banner));
    EXPECT_EQ(sandbox.OnScreen(SdkFormat::Banner)->network, SdkNetwork::Max);
    MaxSdk::UpdateBannerPosition("b", max::BannerPosition::TopCenter);
    // The new position is visible at once, without running the clock.
    EXPECT_EQ(sandbox.OnScreen(SdkFormat::Banner)->position, "TopCenter");
    MaxSdk::DestroyBanner("b");
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Banner));
    EXPECT_FALSE(MaxSdk::BannerCreated("b"));
    MaxSdk::LoadBanner("b");  // never created: the SDK only complains
    Run(1);
    // Still the three events from before: a load for the destroyed unit reports neither success
    // nor failure.
    EXPECT_EQ(events.size(), 3u);
}

// Shows an interstitial that was never loaded. The failure arrives as an event, and no show is
// recorded.
TEST_F(SandboxAdsTest, MaxShowingAnAdThatIsNotReadyFailsToDisplay) {
    StartMax();
    int failed = 0;
    MaxSdkCallbacks::Interstitial::OnAdDisplayFailedEvent.Add([&](const std::string&, const max::ErrorInfo& e, const max::AdInfo&) {
        EXPECT_EQ(e.Code, -24);
        failed++;
    });
    MaxSdk::ShowInterstitial("i", "P");
    Run(0.5);
    // Also proves that the handler ran, without which its check of the code would never have been
    // made.
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(sandbox.Shows().empty());
}

// One row of the consent table: the simulated outcome and geography go in, the other three fields
// are what the adapter should see.
struct ConsentCase {
    ConsentOutcome outcome;
    // Separates two rows with the same outcome: ads are allowed in both, but the status is
    // Obtained in the EEA and NotRequired outside it.
    ump::DebugGeography geography;
    bool updateError;
    bool canRequest;
    ump::ConsentStatus status;
};

// Follows the order an app uses: update the consent information, then, if that gave no error, load
// the form from inside the update's callback, and read the status last.
TEST_F(SandboxAdsTest, ConsentOutcomes) {
    const ConsentCase cases[] = {
        {ConsentOutcome::CanRequestAds, ump::DebugGeography::EEA, false, true, ump::ConsentStatus::Obtained},
        {ConsentOutcome::CanRequestAds, ump::DebugGeography::NotEEA, false, true, ump::ConsentStatus::NotRequired},
        {ConsentOutcome::CannotRequestAds, ump::DebugGeography::EEA, false, false, ump::ConsentStatus::Required},
        {ConsentOutcome::Error, ump::DebugGeography::EEA, true, false, ump::ConsentStatus::Unknown},
    };
    for (const ConsentCase& c : cases) {
        ResetSandboxSdks();
        sandbox.SetConsent(c.outcome);
        ump::ConsentRequestParameters request;
        request.consentDebugSettings.debugGeography = c.geography;
        request.consentDebugSettings.testDeviceHashedIds = {"0123456789ABCDEF0123456789ABCDEF"};
        std::optional<ump::FormError> updateError, formError;
        bool updated = false, dismissed = false;
        ump::ConsentInformation::Update(request, [&](std::optional<ump::FormError> e) {
            updated = true;
            updateError = e;
            if (!e) ump::ConsentForm::LoadAndShowConsentFormIfRequired([&](std::optional<ump::FormError> f) {
                dismissed = true;
                formError = f;
            });
        });
        Run(1);
        EXPECT_TRUE(updated);
        EXPECT_EQ(updateError.has_value(), c.updateError);
        // The form's callback comes after every successful update, also in the NotRequired row, so
        // an app can wait for it in all those cases.
        EXPECT_EQ(dismissed, !c.updateError);
        EXPECT_FALSE(formError);
        EXPECT_EQ(ump::ConsentInformation::CanRequestAds(), c.canRequest);
        EXPECT_EQ(ump::ConsentInformation::GetConsentStatus(), c.status);
        // The request is kept even when the update failed, so its parameters can be inspected in
        // each row.
        ASSERT_TRUE(ump::ConsentInformation::LastRequest());
        EXPECT_EQ(ump::ConsentInformation::LastRequest()->consentDebugSettings.testDeviceHashedIds.size(), 1u);
    }
}

// Records 250 shows against a limit of 200, so the oldest 50, p0 to p49, drop out and p50 comes
// first.
TEST_F(SandboxAdsTest, TheRecordOfShowsKeepsTheLast200) {
    for (int i = 0; i < 250; ++i) {
        int view = 0;
        // The address of the local serves as the view's identity.
        sandbox.ViewShown(SdkNetwork::Max, SdkFormat::Banner, "p" + std::to_string(i), "BottomCenter", &view);
        // Hidden before the local goes out of scope, because the next round may well reuse the
        // same address for a new view.
        sandbox.ViewHidden(&view);
    }
    auto shows = sandbox.Shows();
    ASSERT_EQ(shows.size(), 200u);
    EXPECT_EQ(shows.front().placement, "p50");
    EXPECT_EQ(sandbox.DescribeShown().size(), 200u);
    // A format that was never requested is still listed, with a count of 0.
    EXPECT_EQ(sandbox.DescribeLoads()["admob"]["appopen"]["requested"], 0);
    EXPECT_TRUE(sandbox.DescribeOnScreen()["banner"].is_null());
}

}  // namespace
}  // namespace platform::ads
