// The rewarded promise under faults no SDK's test ads produce: 10 000
// randomized requests on a virtual clock, across viewer modes (reward then
// close, skip, close then a late reward, reports twice, stays open until
// closed, fails to present, leaves without a close), both networks' callback
// threads, fill, internet toggling, pause/resume during the ad and a second
// request while one is in progress. Every accepted request's callback runs
// exactly once, on the main thread, with the value the rules give for what
// the viewer did; a refused request's callback never runs.
#include "tests/monetization/ads/AdsFixture.h"

#include <random>
#include <thread>

namespace monetization_test {
namespace {

using monetization::AdSdkType;
using monetization::AdsManager;
using platform::ads::DeliveryThread;
using platform::ads::ViewerMode;

constexpr int kRequests = 10000;
constexpr int kFps = 20;
constexpr double kCloseGrace = 1.0;  // a close waits this long for a late reward

class RewardedFaultMatrixTest : public AdsFixture {
protected:
    RewardedFaultMatrixTest() {
        eng->Shutdown();
        eng.reset();
        platform::ads::ResetSandboxSdks();
        engine::EngineOptions o;
        o.persistentPreferences = false;
        o.fps = kFps;
        eng = std::make_unique<engine::Engine>(o);
        platform::DeviceSession::Open(*eng);
        monetization::KQ_Extensions::UseSettings(nullptr);
        eng->Prefs().SetInt("ShowAppOpenAfterwards", 1);
    }
};

struct Request {
    int calls = 0;
    bool value = false;
    bool offMainThread = false;
};

TEST_F(RewardedFaultMatrixTest, EveryAcceptedRequestIsAnsweredOnceWithTheRuleValue) {
    // The debug lines would fill the log with millions of lines.
    StartAll([](monetization::AdsSetting& s) { s.debugLogs = false; });
    std::mt19937 rng(20261230);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::unique_ptr<Request>> requests;
    int shown = 0, noAd = 0, offline = 0, refused = 0, failedToPresent = 0, truths = 0;
    int modesSeen[7] = {};

    auto ask = [&](Request* r, const std::string& placement) {
        manager->PlayRewardedAd(
            [r, mainThread](bool value) {
                r->calls++;
                r->value = value;
                r->offMainThread |= std::this_thread::get_id() != mainThread;
            },
            placement);
    };

    for (int i = 0; i < kRequests; ++i) {
        SCOPED_TRACE(i);
        // ----- the conditions of this request
        const ViewerMode modes[] = {ViewerMode::Watch, ViewerMode::Skip,  ViewerMode::CloseFirst,
                                    ViewerMode::Twice, ViewerMode::Stay,  ViewerMode::PresentFail,
                                    ViewerMode::LostClose};
        const ViewerMode mode = modes[pick(7)];
        const double longOnes[] = {27.0, 1.0, 3.0, 8.0, 12.0, 2.0, 4.0, 1.5, 6.0, 0.5};
        const double seconds = longOnes[pick(10)];
        sandbox.SetViewer(mode, seconds);
        sandbox.SetThread(SdkNetwork::Admob, pick(4) == 0 ? DeliveryThread::Main : DeliveryThread::Worker);
        sandbox.SetThread(SdkNetwork::Max, pick(4) == 0 ? DeliveryThread::Worker : DeliveryThread::Main);
        for (SdkNetwork n : {SdkNetwork::Admob, SdkNetwork::Max}) {
            sandbox.SetFill(n, SdkFormat::Rewarded, pick(5) != 0);
            const double latencies[] = {0.05, 0.5, 0.5, 2.0};
            sandbox.SetLatency(n, SdkFormat::Rewarded, latencies[pick(4)]);
        }
        settings->rewardedAdPriority = pick(2) ? AdSdkType::Admob : AdSdkType::Applovin;
        const bool online = pick(10) != 0;
        Internet(online);
        const bool secondRequest = pick(2) == 0;
        const bool secondOffline = pick(4) == 0;  // the connection drops while the ad shows
        const bool pauseDuring = pick(3) == 0;
        const double closeAt = mode == ViewerMode::Stay ? longOnes[pick(10)] : 0.0;

        // ----- the request
        const bool anyReady = admob->HasRewarded(false) || applovin->HasRewarded(false);
        requests.push_back(std::make_unique<Request>());
        Request* r = requests.back().get();
        ask(r, "Matrix" + std::to_string(i));
        if (!online) {
            offline++;
            ASSERT_EQ(r->calls, 1) << "offline: answered at once";
            EXPECT_FALSE(r->value);
            Internet(true);
            Run(1.0);
            continue;
        }
        if (!anyReady) {
            noAd++;
            ASSERT_EQ(r->calls, 1) << "no ad: answered at once";
            EXPECT_FALSE(r->value);
            Run(2.5);  // loads come back
            continue;
        }
        modesSeen[static_cast<int>(mode)]++;
        const double start = Now();
        Request second;
        if (secondRequest) {
            eng->Step();
            if (r->calls == 0 && secondOffline) {
                Internet(false);
                ask(&second, "SecondOffline");
                Internet(true);
                EXPECT_EQ(second.calls, 1) << "offline: answered at once, the first one keeps its callback";
                EXPECT_FALSE(second.value);
                second.calls = 0;  // accounted for
            } else if (r->calls == 0) {
                ask(&second, "Second");
                EXPECT_EQ(second.calls, 0);
                refused++;
            }
        }
        bool paused = false;
        double resumedAt = 0;  // after the start
        bool closed = false;
        while (r->calls == 0 && Now() < start + 70) {
            eng->Step();
            // Before the ad's first report: a resume while it is unanswered
            // leaves the reports a grace, then answers by the 25-s rule.
            if (pauseDuring && !paused && Now() > start + 0.2) {
                eng->SetPaused(true);
                eng->Step();
                eng->SetPaused(false);
                paused = true;
                resumedAt = Now() - start;
            }
            if (closeAt > 0 && !closed && Now() >= start + closeAt) closed = sandbox.CloseFullScreen();
        }
        ASSERT_EQ(r->calls, 1) << "the accepted request was answered";
        // Late and repeated reports, then reloads.
        if (mode == ViewerMode::Stay && !closed) sandbox.CloseFullScreen();
        Run(1.0);
        while (sandbox.CloseFullScreen()) Run(1.0);  // an app-open ad the resume brought
        Run(1.5);
        EXPECT_EQ(r->calls, 1) << "answered exactly once";
        EXPECT_EQ(second.calls, 0) << "a refused request is never answered";
        EXPECT_FALSE(r->offMainThread);

        // ----- the value the rules give for what the viewer did
        bool presented = false;
        const auto shows = sandbox.Shows();
        for (const auto& show : shows) {  // the record keeps the last 200; placements are unique
            presented |= show.format == SdkFormat::Rewarded && show.placement == "Matrix" + std::to_string(i);
        }
        bool expected = false;
        if (presented) {
            shown++;
            // When the ad's first report comes, after the start: it opens
            // 0.05 s after the request.
            double firstReport = 0.05 + seconds;
            switch (mode) {
                case ViewerMode::Watch:
                case ViewerMode::Twice: expected = true; break;
                case ViewerMode::Skip: expected = seconds > 25; break;
                case ViewerMode::CloseFirst: expected = true; break;  // the reward comes within the grace
                case ViewerMode::Stay:
                    expected = closeAt > 25;
                    firstReport = closeAt;
                    break;
                case ViewerMode::PresentFail: expected = false; break;
                case ViewerMode::LostClose:  // no report: answered after a minute, past 25 s
                    expected = true;
                    firstReport = 1e9;
                    break;
            }
            if (paused && mode != ViewerMode::PresentFail &&
                firstReport >= resumedAt + kCloseGrace) {
                expected = false;  // answered by the 25-s rule at the resume
            }
        } else {
            failedToPresent++;
        }
        truths += expected;
        EXPECT_EQ(r->value, expected) << "mode " << static_cast<int>(mode) << " seconds " << seconds;
        if (HasFailure()) break;
    }
    EXPECT_EQ(AdsManager::OffMainThreadCalls(), 0);
    EXPECT_FALSE(manager->RewardCompleted);
    // The matrix really covered its cells.
    EXPECT_GT(shown, kRequests / 3);
    EXPECT_GT(noAd, 50);
    EXPECT_GT(offline, 500);
    EXPECT_GT(refused, 1000);
    EXPECT_GT(failedToPresent, 500);
    EXPECT_GT(truths, 1000);
    for (int count : modesSeen) EXPECT_GT(count, 500);
}

}  // namespace
}  // namespace monetization_test
