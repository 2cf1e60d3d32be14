#pragma once
// The ads manager: the one place the game asks for ads. It lives on the
// start-up scene's node, detached and kept across scene loads; a second
// manager destroys its own node at creation. It starts the ad and analytics
// services in a fixed order with real-time waits (internet wait, memory
// rule, Firebase, consent and AdMob, SolarEngine, MAX), chooses the network
// per request, spaces interstitials with a gap timer (plus automatic and
// idle interstitials), guards app-open ads, and drives banners and MRECs.
//
// The rewarded promise: an accepted PlayRewardedAd request's callback runs
// exactly once, on the main thread, with true only when the network reported
// the reward or the ad stayed open past 25 s; a request made while another is
// in progress is refused and its callback never runs. Later or repeated
// reports of the same ad are ignored.
//  - A close without a reward is answered false only after a grace of 1 s of
//    real time: some networks report the reward just after the close.
//  - A close that never comes (the SDKs lose it on some devices) must not
//    block every later request: the next resume (after the same grace), or
//    60 s of real time after the show, answers by the 25-s rule.
//
// The manager's own delayed steps (releasing the app-open guard, the ad
// buttons' pause, the automatic interstitial) and the rewarded waits run on
// real time: the game holds its clock at 0 while the new-warrior card is up.
//
// Threads: everything here runs on the main thread. The adapters hand their
// SDK callbacks over before they call in; an entry off the main thread is
// counted (OffMainThreadCalls) and logged, so tests can prove there is none.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MainThreadDispatcher.h"
#include "monetization/ads/AdNetworkBase.h"
#include "monetization/ads/AdsEnums.h"

namespace monetization {

class AdNetworkAdmob;
class AdNetworkAppLovin;
class AdsSetting;

// An event without arguments, with listeners added when the scene is authored.
class AdsEvent {
public:
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t Count() const { return listeners.size(); }
    void Invoke() const {
        const auto copy = listeners;
        for (const auto& l : copy) {
            if (l) l();
        }
    }

private:
    std::vector<std::function<void()>> listeners;
};

// A parameterless callback list whose add and remove replace the whole list
// with a compare-and-exchange loop, so concurrent subscribers never lose
// each other. Returns an id for removal.
class ConcurrentEvent {
public:
    using List = std::vector<std::pair<int, std::function<void()>>>;
    int Add(std::function<void()> listener);
    void Remove(int id);
    std::size_t Count() const;
    void Raise() const;

private:
    std::atomic<std::shared_ptr<const List>> list{std::make_shared<const List>()};
    std::atomic<int> lastId{0};
};

class AdsManager : public engine::Component {
public:
    static constexpr float kRewardedWatchedSeconds = 25.0f;
    static constexpr float kAppOpenReleaseSeconds = 5.0f;
    static constexpr double kRewardedCloseGraceSeconds = 1.0;
    static constexpr double kRewardedLostCloseSeconds = 60.0;

    // ----- static members
    static engine::Ref<AdsManager> Instance;
    static bool BlockInterstitials;
    static bool BlockBanner;
    static bool BannerIsVisible;
    static bool MrecIsVisible;
    static bool CanCheckAdButtonAdAvailability;
    static bool ShowingAppOpen;
    static bool AdsRemoved;
    static bool CantShowAppOpen;
    static std::function<void()> OnAdmobInitSuccess;
    static std::function<void()> OnApplovinInitSuccess;

    // ----- instance fields, in declaration order
    engine::Ref<AdNetworkAdmob> admob;
    engine::Ref<AdNetworkAppLovin> applovin;
    engine::Ref<AdsSetting> adsSettings;
    engine::Ref<engine::Component> eventsTracker;
    float invokeGapBeforeAutoInterstitialPlay = 0.0f;
    bool playInterstitialAdAfterThisTime = false;
    AdsEvent beforeAutoInterstitialPlay;
    bool InterstitialCountdown = false;
    AdsEvent onInterstitialDismiss;
    AdsEvent onRewardedDismiss;
    float adGapTimer = 0.0f;
    bool adsGapOver = false;
    bool idleAdTimerStatus = false;
    float IdleAdTimer = 0.0f;
    float _recheckingTimer = 0.0f;
    double _rewardedAdStartTime = 0.0;
    bool _mostFrequentRewardWatched = false;
    bool _canShowNextAppOpen = false;
    bool _showAppOpenOnLoad = false;
    ConcurrentEvent OnRemoteConfigDataLoad;
    std::function<void(bool)> RewardCompleted;
    int bannerShowCounter = 0;
    int MrecShowCounter = 0;
    float timerforbanner = 0.0f;

    // The references are authored with the scene (they may also be set
    // before the node is activated).
    explicit AdsManager(AdsSetting* settings = nullptr, AdNetworkAdmob* admob = nullptr,
                        AdNetworkAppLovin* applovin = nullptr);

    const char* ClassName() const override { return "AdsManager"; }
    const engine::OperationTable* Operations() const override;
    bool Describe(nlohmann::ordered_json& out) const override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnDestroy() override;

    // ----- start-up
    void Initialize_AdNetworks();
    void CheckApplovinInitialization(int ramSize);
    void RemoteConfigDataLoad();
    void CreateInstances();

    // ----- availability
    bool InterstitialAdAvailable() const;
    bool InterstitialAdAvailableIfNotDoRequest() const;
    bool RewardedAdAvailable() const;
    bool RewardedAdAvailableIfNotDoRequest() const;
    void PauseAdButtonCheck(float pauseTime);
    void EnableAdButtonAdAvailabilityCheck();

    // ----- full-screen ads
    void PlayInterstitialAd(const std::string& placement);
    static void PlayOnlyAdMobInter(const std::string& placement);
    void PlayRewardedAd(std::function<void(bool)> userReward, const std::string& placement);
    void ShowAppOpen(const std::string& placement);
    void ShowAppOpenForceFully();
    static bool isAppOpenReady();
    int AdsGapTime() const;
    void SetAdsGapTime(int value);
    void ResetAdTimer();
    void InterstitialDismissed();
    void OnRewardedAdDismissed(bool isCompleted);
    void AppOpenDismissed();
    void ReleaseAppOpenAgain();
    void CheckFirstTimeAppOpen();
    void AutoplayInterstitial();
    void PlayDelayedInterstitial();
    void ShowIdelAd();

    // ----- banners and MRECs
    void ShowBanner();
    void HideBanner();
    void HideAndBlockBanner();
    void DestroyBanner();
    void ShowMrec(const std::string& placement);
    void HideMrec();
    void DestroyMrec();
    void HideAllBanners(bool applyPreviousStatus, bool callFromAppOpen);
    void RepositionBanner(AdPosition newPos, MaxAdViewPosition newpos);
    void RepositionMrec(AdPosition newPos, MaxAdViewPosition newpos);
    void CheckShowBannerOnLoad();
    // MAX's MREC has loaded: AdMob's goes, and one that was on screen is
    // replaced by MAX's at the same placement and position.
    void OnApplovinMrecLoaded();

    // ----- checks for tests and tools
    // Entries into the manager's callbacks off the main thread (should stay 0).
    static int OffMainThreadCalls();
    // The splash loading screen hook of the app-open offer: whether the
    // splash is still loading, and how to complete its bar at once.
    static std::function<bool()> SplashIsLoading;
    static std::function<void()> SplashFillImmediately;
    // Every outcome delivered to a game callback in this run, in order.
    struct RewardOutcome {
        std::string placement;
        bool value;
        double time;  // unscaled seconds
    };
    static const std::vector<RewardOutcome>& RewardOutcomes();
    static void ClearRewardOutcomes();
    // A new run of the app: the class-wide flags and the record start afresh.
    static void ResetProcessState();
    // A rewarded request whose outcome only goes to the record (the runner's
    // `call AdsManager PlayRewardedAd PLACEMENT`, the test panel).
    void PlayRewardedAdForTest(const std::string& placement);
    // The adapters report a rewarded outcome with their identity, so that a
    // late report of one network's earlier ad cannot settle an ad that the
    // other network is showing now.
    void OnRewardedAdDismissedFrom(const AdNetworkBase* network, bool isCompleted);

private:
    engine::Routine AdsInitializationRoutine();
    // Per-frame steps.
    bool UpdateGapTimer();  // false: skip the rest of this frame
    void UpdateIdleAd();
    void UpdateRewardedRecheck();
    void UpdateBannerRefresh();
    void NoteThread(const char* entry) const;
    AdNetworkBase* Network(AdSdkType type) const;
    bool ApplovinBannerLoaded() const;
    bool AdmobBannerLoaded() const;
    bool ApplovinMrecLoaded() const;
    bool AdmobMrecLoaded() const;

    // Runs `call` now when on the main thread; otherwise counts the stray
    // entry, hands `call` to the main thread and returns false.
    bool OnMainThread(const char* entry, std::function<void()> call);
    void DeliverReward(std::function<void(bool)> callback, bool value);
    // The outcome of the rewarded ad in progress, `_mostFrequentRewardWatched`,
    // goes to the waiting caller; then the gap and the re-check restart.
    void AnswerRewarded();
    // Answers a request that waited out its grace or lost its close (per frame).
    void UpdateRewardedAnswer();
    void NoteResumeDuringRewarded();
    bool RewardedWatchedLongEnough() const;
    // A delayed step on real time; the handle cancels it.
    engine::RoutineHandle InvokeRealtime(void (AdsManager::*step)(), float seconds);
    engine::Routine AfterRealtime(void (AdsManager::*step)(), float seconds);

    std::thread::id mainThread;
    engine::MainThreadDispatcher* dispatcher = nullptr;
    std::string rewardedPlacement;
    const AdNetworkBase* rewardedNetwork = nullptr;
    // Real time at which the waiting request is answered false unless a
    // report comes first (< 0: no such wait).
    double rewardedAnswerAt = -1.0;
    engine::RoutineHandle releaseAppOpenRoutine;
};

}  // namespace monetization
