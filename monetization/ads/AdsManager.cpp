/*
 * Decides when an ad is shown and which network, AdMob or AppLovin MAX, shows it. Awake claims the
 * static Instance and applies the settings, Start launches the staged start-up of the SDKs, and
 * Update then runs the timers for the gap, the idle ad, the rewarded recheck and the banner
 * refresh. Show calls pick a network and hand over to it; closes are reported back through methods
 * that OnMainThread moves to the main thread. The visibility flags, the gap timer and the one
 * pending rewarded callback are shared between these paths, so a change in one reaches the others.
 */
#include "monetization/ads/AdsManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OperationTable.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "monetization/ads/AdNetworkAdmob.h"
#include "monetization/ads/AdNetworkAppLovin.h"
#include "monetization/ads/AdServices.h"
#include "monetization/ads/AdsSetting.h"
#include "monetization/ads/KQ_Extensions.h"
#include "monetization/tracking/FirebaseManager.h"

namespace monetization {

// These statics belong to the process and not to one manager, so they outlive it. Awake sets some
// of them afresh; ResetProcessState puts all of them back.
engine::Ref<AdsManager> AdsManager::Instance;
bool AdsManager::BlockInterstitials = false;
bool AdsManager::BlockBanner = false;
bool AdsManager::BannerIsVisible = false;
bool AdsManager::MrecIsVisible = false;
bool AdsManager::CanCheckAdButtonAdAvailability = true;
bool AdsManager::ShowingAppOpen = false;
bool AdsManager::AdsRemoved = false;
bool AdsManager::CantShowAppOpen = false;
std::function<void()> AdsManager::OnAdmobInitSuccess;
std::function<void()> AdsManager::OnApplovinInitSuccess;
std::function<bool()> AdsManager::SplashIsLoading;
std::function<void()> AdsManager::SplashFillImmediately;

namespace {
// Atomic because OnMainThread counts here on whatever thread made the call.
std::atomic<int> offMainThreadCalls{0};
std::vector<AdsManager::RewardOutcome>& Outcomes() {
    static std::vector<AdsManager::RewardOutcome> outcomes;
    return outcomes;
}
const char* BoolText(bool value) { return value ? "True" : "False"; }
}  // namespace

// ------------------------------------------------------------------ events

int ConcurrentEvent::Add(std::function<void()> listener) {
    // The list is not edited in place: each change copies it, edits the copy and swaps that in by
    // compare and exchange. If another thread was quicker, or the weak exchange fails by itself,
    // current holds the newest list and the copy is made again from that. The listener is copied
    // and not moved because such a second pass needs it again.
    const int id = ++lastId;
    auto current = list.load();
    for (;;) {
        auto next = std::make_shared<List>(*current);
        next->emplace_back(id, listener);
        if (list.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return id;
    }
}

// Swaps in an edited copy as Add does. An id that is not in the list leaves the contents as they
// were, so a second removal has no further effect.
void ConcurrentEvent::Remove(int id) {
    auto current = list.load();
    for (;;) {
        auto next = std::make_shared<List>(*current);
        std::erase_if(*next, [id](const auto& e) { return e.first == id; });
        if (list.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
    }
}

std::size_t ConcurrentEvent::Count() const { return list.load()->size(); }

void ConcurrentEvent::Raise() const {
    // Holding the loaded list keeps it alive and unchanged for the whole loop, so a listener may
    // add or remove listeners while it runs. One added now is first called at the next Raise; one
    // removed now is still called in this round if its turn has not come.
    const auto current = list.load();
    for (const auto& [id, listener] : *current) {
        if (listener) listener();
    }
}

// ------------------------------------------------------------------ names

namespace {
// Registered by class name so that scripts can be checked before an instance exists.
const engine::OperationTable& AdsManagerOperations() {
    // The script name PlayRewardedAd leads to PlayRewardedAdForTest: the real method needs a
    // callback, and the test version brings its own and takes just a placement.
    static const engine::OperationTable table =
        engine::OperationTable::For<AdsManager>()
            .Add("PlayInterstitialAd", &AdsManager::PlayInterstitialAd)
            .Add("PlayRewardedAd", &AdsManager::PlayRewardedAdForTest)
            .Add("ShowBanner", &AdsManager::ShowBanner)
            .Add("HideBanner", &AdsManager::HideBanner)
            .Add("HideAndBlockBanner", &AdsManager::HideAndBlockBanner)
            .Add("DestroyBanner", &AdsManager::DestroyBanner)
            .Add("ShowMrec", &AdsManager::ShowMrec)
            .Add("HideMrec", &AdsManager::HideMrec)
            .Add("DestroyMrec", &AdsManager::DestroyMrec)
            .Add("ShowAppOpen", &AdsManager::ShowAppOpen)
            .Add("ShowAppOpenForceFully", &AdsManager::ShowAppOpenForceFully)
            .Add("ResetAdTimer", &AdsManager::ResetAdTimer)
            .Add("EnableAdButtonAdAvailabilityCheck", &AdsManager::EnableAdButtonAdAvailabilityCheck)
            .Add("ReleaseAppOpenAgain", &AdsManager::ReleaseAppOpenAgain)
            .Add("PlayDelayedInterstitial", &AdsManager::PlayDelayedInterstitial);
    return table;
}
const engine::OperationTable::Registration kAdsManagerOperations("AdsManager", &AdsManagerOperations);
}  // namespace

const engine::OperationTable* AdsManager::Operations() const { return &AdsManagerOperations(); }

int AdsManager::OffMainThreadCalls() { return offMainThreadCalls; }
const std::vector<AdsManager::RewardOutcome>& AdsManager::RewardOutcomes() { return Outcomes(); }
void AdsManager::ClearRewardOutcomes() { Outcomes().clear(); }

void AdsManager::ResetProcessState() {
    // Only the reference is emptied; the manager object is not destroyed here and keeps its own
    // members, such as its timers.
    Instance.Reset();
    BlockInterstitials = BlockBanner = BannerIsVisible = MrecIsVisible = false;
    CanCheckAdButtonAdAvailability = true;
    ShowingAppOpen = AdsRemoved = CantShowAppOpen = false;
    OnAdmobInitSuccess = nullptr;
    OnApplovinInitSuccess = nullptr;
    SplashIsLoading = nullptr;
    SplashFillImmediately = nullptr;
    offMainThreadCalls = 0;
    Outcomes().clear();
}

bool AdsManager::OnMainThread(const char* entry, std::function<void()> call) {
    // Run on the main thread, the call has finished when this returns true. From another thread it
    // has at best been queued and the result is false, so the caller must not count on its effects
    // yet.
    if (std::this_thread::get_id() == mainThread) {
        call();
        return true;
    }
    offMainThreadCalls++;
    // Logging and the hand-over are both safe from any thread.
    engine::Log::Error(std::string("AdsManager: ") + entry + " called off the main thread; handed to the main thread");
    if (dispatcher) {
        // The queued call usually holds a bare this pointer, so it runs only if the manager is
        // still there when the dispatcher gets to it.
        dispatcher->Post([alive = Instance, call = std::move(call)] {
            if (alive) call();
        });
    }
    return false;
}

// ------------------------------------------------------------------ creation

void AdsManager::Awake() {
    // A second manager removes its own node and returns before it touches a static, so the first
    // one's state stays as it is.
    if (Instance && Instance.Get() != this) {
        engine::Engine::Current().Destroy(&GetNode());
        return;
    }
    Instance = engine::Ref<AdsManager>(this);
    // Whatever thread runs Awake counts as the main thread from here on; OnMainThread compares
    // with it.
    mainThread = std::this_thread::get_id();
    dispatcher = &engine::Engine::Current().Dispatcher();
    GetNode().DontDestroyOnLoad();
    // Hands the settings to KQ_Extensions, so it comes before the questions put to KQ_Extensions
    // further down.
    CreateInstances();
    ResetAdTimer();
    CanCheckAdButtonAdAvailability = true;
    _canShowNextAppOpen = KQ_Extensions::ShowAppOpenAfterwards();
    ShowingAppOpen = false;
    _showAppOpenOnLoad = adsSettings && adsSettings->showAppOpenOnLoad;
    AdsRemoved = KQ_Extensions::AdsRemoved();
    BlockInterstitials = adsSettings && adsSettings->blockInterstitials;
    BlockBanner = adsSettings && adsSettings->blockBanner;
    // ResetAdTimer has already copied the gap into the timer by now. When ApplyGapMinimum returns
    // true, the timer is loaded again from interstitialGap, so that the first wait goes by the
    // value the settings now hold.
    if (adsSettings && adsSettings->ApplyGapMinimum()) {
        adGapTimer = static_cast<float>(adsSettings->interstitialGap);
        adsGapOver = false;
    }
    _recheckingTimer = adsSettings ? adsSettings->AdsCheckingTime : 4.0f;
    BannerIsVisible = false;
    MrecIsVisible = false;
}

void AdsManager::CreateInstances() {
    // The manager goes on without settings: the other methods test adsSettings and fall back to
    // values such as a gap of 0 s and AppLovin as the banner's network. The two registrations
    // below are not made in that case.
    if (!adsSettings) {
        engine::Log::Error("Ads Settings Reference not Found");
        return;
    }
    KQ_Extensions::UseSettings(adsSettings.Get());
    // Awake reads the removed state once; this keeps the static flag in step when it changes
    // during play.
    KQ_Extensions::OnAdsRemovedSet([](bool value) { AdsManager::AdsRemoved = value; });
    // Remote values reach the settings through the manager once fetched.
    FirebaseManager::SetRemoteConfigReceiver([] {
        // Looks Instance up at the time of the call and captures nothing, so a fetch that ends
        // after the manager has gone does nothing.
        if (AdsManager* m = Instance.Get()) m->RemoteConfigDataLoad();
    });
}

AdsManager::AdsManager(AdsSetting* settings, AdNetworkAdmob* admobNetwork, AdNetworkAppLovin* applovinNetwork)
    : admob(admobNetwork), applovin(applovinNetwork), adsSettings(settings) {}

void AdsManager::Start() { Initialize_AdNetworks(); }

void AdsManager::OnDestroy() {
    // A duplicate that Awake destroyed comes through here too and must not clear the first
    // manager's registration.
    if (Instance.Get() == this) Instance.Reset();
}

void AdsManager::Initialize_AdNetworks() {
    // Set once at start-up and not around each ad, so it holds for the game as well.
    engine::Engine::Current().Device().sleepTimeout = engine::kSleepNeverSleep;
    StartRoutine(AdsInitializationRoutine());
}

engine::Routine AdsManager::AdsInitializationRoutine() {
    // Rounded down, so 2.9 counts as 2 and 0.9 as 0. With 0 the wait for a connection is skipped
    // and the routine ends before any SDK is started. With 1 or more it asks again every 2 s, and
    // the SDKs stay unstarted until there is internet.
    const int ramSize = static_cast<int>(std::floor(KQ_Extensions::RamSize()));
    while (ramSize >= 1 && !KQ_Extensions::InternetAvailable()) {
        KQ_Extensions::LogDebug("No Internet Re-Running Initialization");
        co_await engine::WaitForSecondsRealtime{2.0f};
    }
    if (ramSize < 1) co_return;
    // The SDKs are started one after the other with pauses between them: Firebase, AdMob after 0.1
    // s, SolarEngine 0.5 s later and MAX 1 s after that, so MAX comes at least 1.6 s after
    // Firebase.
    AdServices::StartFirebase();
    co_await engine::WaitForSecondsRealtime{0.1f};
    if (admob) admob->ShowConsentAndInitialize();
    co_await engine::WaitForSecondsRealtime{0.5f};
    AdServices::StartSolarEngine();
    co_await engine::WaitForSecondsRealtime{1.0f};
    CheckApplovinInitialization(ramSize);
    KQ_Extensions::LogDebug("All SDKs Initialized");
    AdServices::ReportRamSize(ramSize);
}

void AdsManager::CheckApplovinInitialization(int ramSize) {
    const bool on2Gb = adsSettings && adsSettings->showMediationOn2Gb;
    // Off Android MAX is started at any size that gets this far. On Android a ramSize of 3 starts
    // it, while 1 or 2 does so only with showMediationOn2Gb. In the remaining cases the priorities
    // go to AdMob, so that show calls do not prefer a network that was not started.
    if (ramSize > 2 || !KQ_Extensions::AndroidPlatform() || (ramSize >= 1 && on2Gb)) {
        if (applovin) applovin->Initialize();
        return;
    }
    KQ_Extensions::LogDebug("Not Enough Memory to Initialize Applovin, switching all priorities to Admob");
    if (adsSettings) adsSettings->OverrideAllPrioritiesTo(AdSdkType::Admob);
}

void AdsManager::RemoteConfigDataLoad() {
    // The remote gap is taken as it comes (no start-up minimum) and applies
    // from the next reset of the gap timer.
    if (adsSettings) adsSettings->ApplyRemoteOverrides();
    // Raised after the settings have taken the remote values, so a listener that reads the
    // settings finds the new ones.
    OnRemoteConfigDataLoad.Raise();
}

// ------------------------------------------------------------------ availability

// AdMob first; MAX is asked only when AdMob has none. Always through
// Instance, whichever manager object is asked.
static bool AskNetworks(bool interstitial, bool doRequest) {
    AdsManager* m = AdsManager::Instance.Get();
    if (!m) return false;
    // The casts give the list a single element type. With doRequest the question can also start a
    // load, so a yes from AdMob means that MAX is not prompted to load either.
    for (AdNetworkBase* n : {static_cast<AdNetworkBase*>(m->admob.Get()), static_cast<AdNetworkBase*>(m->applovin.Get())}) {
        if (n && (interstitial ? n->HasInterstitial(doRequest) : n->HasRewarded(doRequest))) return true;
    }
    return false;
}

// In each pair the first method only looks, while the IfNotDoRequest one lets a network without an
// ad start loading.
bool AdsManager::InterstitialAdAvailable() const { return AskNetworks(true, false); }
bool AdsManager::InterstitialAdAvailableIfNotDoRequest() const { return AskNetworks(true, true); }
bool AdsManager::RewardedAdAvailable() const { return AskNetworks(false, false); }
bool AdsManager::RewardedAdAvailableIfNotDoRequest() const { return AskNetworks(false, true); }

void AdsManager::PauseAdButtonCheck(float pauseTime) {
    // The flag is cleared now and set again by a routine after pauseTime seconds; PlayRewardedAd
    // asks for 3.
    CanCheckAdButtonAdAvailability = false;
    InvokeRealtime(&AdsManager::EnableAdButtonAdAvailabilityCheck, pauseTime);
}

void AdsManager::EnableAdButtonAdAvailabilityCheck() { CanCheckAdButtonAdAvailability = true; }

// The handle lets a caller stop the wait. AppOpenDismissed keeps it for that; the other callers
// let the step run.
engine::RoutineHandle AdsManager::InvokeRealtime(void (AdsManager::*step)(), float seconds) {
    return StartRoutine(AfterRealtime(step, seconds));
}

engine::Routine AdsManager::AfterRealtime(void (AdsManager::*step)(), float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    (this->*step)();
}

// Null when the manager was given no such network, so callers test the result.
AdNetworkBase* AdsManager::Network(AdSdkType type) const {
    return type == AdSdkType::Admob ? static_cast<AdNetworkBase*>(admob.Get())
                                    : static_cast<AdNetworkBase*>(applovin.Get());
}

// ------------------------------------------------------------------ per frame

void AdsManager::Update() {
    // First: a waiting rewarded caller is answered whatever the rest of the frame does.
    UpdateRewardedAnswer();
    // False comes only in the frame in which an autoplay gap ends with ads removed; the steps
    // below are then left for the next frame.
    if (!UpdateGapTimer()) return;
    if (adsSettings && adsSettings->PlayIdleInterstital) UpdateIdleAd();
    if (adsSettings && adsSettings->AllowtoCheckRewardedad) UpdateRewardedRecheck();
    UpdateBannerRefresh();
}

bool AdsManager::UpdateGapTimer() {
    // Once the gap is over nothing is counted until ResetAdTimer or SetAdsGapTime starts a new
    // one. With 0.01 s left, a frame of 0.02 s takes the timer to -0.01 and opens the gap.
    if (adsGapOver) return true;
    adGapTimer -= engine::Time::DeltaTime();
    if (adGapTimer <= 0.0f && adGapTimer > -1.0f) {
        adsGapOver = true;
        // A blocked or missing interstitial starts the gap again, so the next try comes a full gap
        // later. When one is available, adsGapOver stays true, which the delayed
        // PlayInterstitialAd needs to pass its own gap check.
        if (adsSettings && adsSettings->autoplayInterstitial) {
            adGapTimer = -2.0f;
            if (AdsRemoved) return false;
            if (BlockInterstitials) {
                ResetAdTimer();
            } else if (InterstitialAdAvailableIfNotDoRequest()) {
                AutoplayInterstitial();
            } else {
                ResetAdTimer();
            }
        }
    }
    return true;
}

void AdsManager::UpdateIdleAd() {
    if (engine::Input::GetMouseButton(0)) IdleAdTimer = 0.0f;
    // The ad is due 4 s before the configured idle time: an IdleAdTime of 30 brings it once the
    // timer has passed 26. A touch sets the timer back to 0 first, so it is never due in the same
    // frame as a touch while IdleAdTime is 4 or more.
    if (IdleAdTimer <= static_cast<float>(adsSettings->IdleAdTime - 4)) {
        idleAdTimerStatus = false;
        IdleAdTimer += engine::Time::DeltaTime();
    } else {
        idleAdTimerStatus = true;
        ShowIdelAd();
    }
}

void AdsManager::UpdateRewardedRecheck() {
    _recheckingTimer -= engine::Time::DeltaTime();
    if (_recheckingTimer > 0.0f) return;
    _recheckingTimer = adsSettings->AdsCheckingTime;
    AdNetworkBase* preferred = Network(adsSettings->rewardedAdPriority);
    if (RewardedAdAvailable()) {
        // There is something to show already, so only the preferred network is asked to load, and
        // only if it has none itself.
        if (preferred && !preferred->HasRewarded(false)) preferred->HasRewarded(true);
        return;
    }
    // Neither network has one: their own reloads end (AdMob's walk stops at
    // its last unit, MAX does not retry a failed rewarded load), so without
    // this the ad buttons would spin for the rest of the session. One load a
    // period, from the preferred network, or from the other one while the
    // preferred has not started (MAX is never started on a small device).
    AdNetworkBase* other = Network(adsSettings->rewardedAdPriority == AdSdkType::Admob ? AdSdkType::Applovin
                                                                                      : AdSdkType::Admob);
    AdNetworkBase* asked = preferred && preferred->isInitialized ? preferred : other;
    if (asked && asked->isInitialized) asked->HasRewarded(true);
}

void AdsManager::UpdateBannerRefresh() {
    // This counts frames and not seconds: at 0.025 a frame, 30 is passed after about 1200 frames,
    // some 20 s at 60 frames a second. ShowBanner also sets the timer to 0 when it finds a loaded
    // banner, which puts the next refresh off.
    timerforbanner += 0.025f;
    if (timerforbanner > 30.0f && !AdsRemoved) {
        timerforbanner = 0.0f;
        ShowBanner();
    }
}

// ------------------------------------------------------------------ interstitials

int AdsManager::AdsGapTime() const { return adsSettings ? adsSettings->interstitialGap : 0; }

void AdsManager::SetAdsGapTime(int value) {
    // Unlike a remote value, this one starts a new wait at once. Without settings it serves for
    // this wait only, because ResetAdTimer then reads a gap of 0 from AdsGapTime.
    if (adsSettings) adsSettings->interstitialGap = value;
    adGapTimer = static_cast<float>(value);
    adsGapOver = false;
}

void AdsManager::ResetAdTimer() {
    // Closes the gate as well as loading the timer: PlayInterstitialAd shows nothing until the
    // countdown has ended again.
    adsGapOver = false;
    adGapTimer = static_cast<float>(AdsGapTime());
}

void AdsManager::AutoplayInterstitial() {
    // Listeners are told first, and the ad follows after the delay, provided that
    // playInterstitialAdAfterThisTime is set. PlayInterstitialAd makes its checks again at that
    // point, so the ad can still be refused.
    beforeAutoInterstitialPlay.Invoke();
    if (playInterstitialAdAfterThisTime) InvokeRealtime(&AdsManager::PlayDelayedInterstitial, invokeGapBeforeAutoInterstitialPlay);
}

void AdsManager::PlayDelayedInterstitial() { PlayInterstitialAd("AutoAd"); }

void AdsManager::PlayOnlyAdMobInter(const std::string& placement) {
    // Takes the normal way through PlayInterstitialAd, so interstitialAdPriority picks the network
    // here as well and MAX may be the one that shows.
    if (AdsManager* m = Instance.Get()) m->PlayInterstitialAd(placement);
}

void AdsManager::PlayInterstitialAd(const std::string& placement) {
    if (BlockInterstitials) {
        KQ_Extensions::LogDebug("Interstitial is blocked");
        return;
    }
    // Asked before the gap and the removed ads are looked at, so a call that comes too early still
    // prompts the networks to load.
    if (!InterstitialAdAvailableIfNotDoRequest()) {
        KQ_Extensions::LogDebug("Interstitial is not a available");
        return;
    }
    if (AdsRemoved || !adsGapOver) return;
    // Coming back from the ad reaches the manager as a resume, which would ask for an app-open ad;
    // this makes ShowAppOpen pass over one such call.
    _canShowNextAppOpen = false;
    // The priority is a preference only: the second network is taken when the first has no ad.
    // Without settings MAX comes first.
    const bool admobFirst = adsSettings && adsSettings->interstitialAdPriority == AdSdkType::Admob;
    AdNetworkBase* first = Network(admobFirst ? AdSdkType::Admob : AdSdkType::Applovin);
    AdNetworkBase* second = Network(admobFirst ? AdSdkType::Applovin : AdSdkType::Admob);
    AdNetworkBase* chosen = nullptr;
    if (first && first->HasInterstitial(true)) {
        chosen = first;
    } else if (second && second->HasInterstitial(true)) {
        chosen = second;
    } else {
        return;
    }
    chosen->ShowInterstitial(placement);
    KQ_Extensions::LogDebug(std::string("AdsManager: Showing ") + (chosen == admob.Get() ? "Admob" : "Applovin") +
                            " Interstitial, placement " + placement);
    // The gap starts here and again in InterstitialDismissed, so the time spent in the ad does not
    // count towards it.
    ResetAdTimer();
}

void AdsManager::InterstitialDismissed() {
    OnMainThread("InterstitialDismissed", [this] {
        ResetAdTimer();
        onInterstitialDismiss.Invoke();
        // Set to 1 whatever it was before the ad, and after the listeners, so a time scale set by
        // one of them does not last.
        engine::Time::SetTimeScale(1.0f);
        ResetAdTimer();
    });
}

void AdsManager::ShowIdelAd() {
    // While the gap runs nothing is reset, so UpdateIdleAd comes back each frame and the ad is
    // tried as soon as the gap ends, unless a touch starts the idle count afresh.
    if (!adsGapOver) return;
    // Reset before the ad is asked for, so a refusal means another full idle period before the
    // next try.
    IdleAdTimer = 0.0f;
    if (idleAdTimerStatus) {
        idleAdTimerStatus = false;
        KQ_Extensions::LogDebug("showing ad times .....");
        PlayOnlyAdMobInter("IdleScreenAd");
    }
}

// ------------------------------------------------------------------ rewarded

void AdsManager::DeliverReward(std::function<void(bool)> callback, bool value) {
    // The outcome is recorded under rewardedPlacement, which must therefore name the request being
    // answered before this is called. It is recorded even when the callback is empty.
    Outcomes().push_back({rewardedPlacement, value, engine::Time::UnscaledTime()});
    if (callback) callback(value);
}

void AdsManager::PlayRewardedAdForTest(const std::string& placement) {
    PlayRewardedAd([placement](bool value) {
        KQ_Extensions::LogDebug("Rewarded test outcome for " + placement + ": " + BoolText(value));
    }, placement);
}

void AdsManager::PlayRewardedAd(std::function<void(bool)> userReward, const std::string& placement) {
    // One request is handled at a time, and a callback held in RewardCompleted marks it as
    // running. Its answer comes from the branch for no ad below, from a close that a network
    // reports, from a resume of the game, or from Update when the waiting time is up.
    if (!KQ_Extensions::InternetAvailable()) {
        KQ_Extensions::ShowAndroidToast("No Internet Connection!");
        // A request already in progress keeps its callback: clearing it here
        // would leave that caller without an answer.
        const std::string previous = rewardedPlacement;
        // DeliverReward records the name held in rewardedPlacement, so this request's name is put
        // in for one answer and the waiting request's name is put back after it.
        rewardedPlacement = placement;
        DeliverReward(std::move(userReward), false);
        rewardedPlacement = previous;
        return;
    }
    // The request in progress keeps its callback; the new one is dropped without being called.
    if (RewardCompleted) {
        KQ_Extensions::LogError("Already in a rewarded ad");
        return;
    }
    PauseAdButtonCheck(3.0f);
    RewardCompleted = std::move(userReward);
    rewardedPlacement = placement;
    _canShowNextAppOpen = false;
    const bool admobFirst = adsSettings && adsSettings->rewardedAdPriority == AdSdkType::Admob;
    AdNetworkBase* first = Network(admobFirst ? AdSdkType::Admob : AdSdkType::Applovin);
    AdNetworkBase* second = Network(admobFirst ? AdSdkType::Applovin : AdSdkType::Admob);
    AdNetworkBase* chosen = nullptr;
    if (first && first->HasRewarded(true)) {
        chosen = first;
    } else if (second && second->HasRewarded(true)) {
        chosen = second;
    }
    if (!chosen) {
        KQ_Extensions::ShowAndroidToast("Sorry, No Ad is available right now");
        // RewardCompleted is emptied before the callback runs, so that the callback may ask for
        // another ad.
        DeliverReward(std::exchange(RewardCompleted, nullptr), false);
        KQ_Extensions::ShowAndroidToast("Sorry, No Ad is available right now");
        return;
    }
    // Set before the show: a network may report at once.
    _mostFrequentRewardWatched = false;
    _rewardedAdStartTime = engine::Time::UnscaledTime();
    // -1 means that no answer is scheduled; a value of 0 or more is the unscaled time at which
    // UpdateRewardedAnswer stops waiting.
    rewardedAnswerAt = -1.0;
    rewardedNetwork = chosen;
    chosen->ShowRewardedAd(placement);
}

// A null network turns off the comparison with the network that was asked to show the ad.
void AdsManager::OnRewardedAdDismissed(bool isCompleted) { OnRewardedAdDismissedFrom(nullptr, isCompleted); }

void AdsManager::OnRewardedAdDismissedFrom(const AdNetworkBase* network, bool isCompleted) {
    OnMainThread("OnRewardedAdDismissed", [this, network, isCompleted] {
        // True here means that this ad has been settled as watched, so a second report of it is
        // ignored. PlayRewardedAd sets it back for the next one.
        if (_mostFrequentRewardWatched) return;
        // A late report of the other network's earlier ad must not settle
        // the ad on screen now.
        if (RewardCompleted && network && rewardedNetwork && network != rewardedNetwork) return;
        engine::Time::SetTimeScale(1.0f);
        // Either the network reports the reward or enough time has passed since the show. By the
        // 25-s rule an ad shown at 100 s and closed at 130 s counts as watched even if isCompleted
        // is false; closed at 110 s it does not.
        _mostFrequentRewardWatched = isCompleted || RewardedWatchedLongEnough();
        if (!_mostFrequentRewardWatched && RewardCompleted) {
            // A close without a reward: the reward may still be on its way
            // (some networks report it just after the close). A later close
            // of the same ad only moves the answer on.
            rewardedAnswerAt = engine::Time::UnscaledTime() + kRewardedCloseGraceSeconds;
            return;
        }
        AnswerRewarded();
    });
}

bool AdsManager::RewardedWatchedLongEnough() const {
    // Measured in unscaled time, so a game stopped by a time scale of 0 does not hold it up. It
    // runs from the show call, and exactly the limit is not yet enough.
    return engine::Time::UnscaledTime() - _rewardedAdStartTime > kRewardedWatchedSeconds;
}

void AdsManager::AnswerRewarded() {
    // The callers set _mostFrequentRewardWatched first, since that is the answer given below.
    rewardedAnswerAt = -1.0;
    // Taken out before the call: a callback that asks for the next rewarded
    // ad must find the manager free, and keep its new request.
    if (auto callback = std::exchange(RewardCompleted, nullptr)) {
        DeliverReward(std::move(callback), _mostFrequentRewardWatched);
    }
    // A rewarded ad starts the interstitial gap again, so an interstitial does not follow straight
    // after it.
    ResetAdTimer();
    _recheckingTimer = adsSettings ? adsSettings->AdsCheckingTime : 4.0f;
    onRewardedDismiss.Invoke();
}

void AdsManager::UpdateRewardedAnswer() {
    if (!RewardCompleted || !rewardedNetwork) return;
    const double now = engine::Time::UnscaledTime();
    // A close without a reward, or a resume, has set this time. A reward that arrives earlier is
    // settled in OnRewardedAdDismissedFrom, which sets it back to -1, so reaching the time means
    // that none came.
    if (rewardedAnswerAt >= 0.0) {
        if (now < rewardedAnswerAt) return;
        _mostFrequentRewardWatched = false;  // nothing came within the grace
    } else if (now - _rewardedAdStartTime >= kRewardedLostCloseSeconds) {
        // No close in a minute: lost. By the 25-s rule, which holds by now.
        _mostFrequentRewardWatched = RewardedWatchedLongEnough();
    } else {
        return;
    }
    AnswerRewarded();
}

// The game comes back to the front when a full-screen ad's screen goes, so a
// resume with a rewarded ad still unanswered means its close may be lost.
// The close and the reward may still follow the resume, hence the grace.
void AdsManager::NoteResumeDuringRewarded() {
    // An answer already scheduled by a close keeps its time, so a resume cannot put it off.
    if (!RewardCompleted || !rewardedNetwork || rewardedAnswerAt >= 0.0) return;
    _mostFrequentRewardWatched = RewardedWatchedLongEnough();
    // Long enough since the show: the answer is yes whatever the close would report, so there is
    // nothing to wait for.
    if (_mostFrequentRewardWatched) {
        AnswerRewarded();
        return;
    }
    rewardedAnswerAt = engine::Time::UnscaledTime() + kRewardedCloseGraceSeconds;
}

// ------------------------------------------------------------------ app open

void AdsManager::ShowAppOpen(const std::string& placement) {
    if (CantShowAppOpen) return;
    // Passes over a single call. After an interstitial or a rewarded ad the first call only sets
    // the flag again, and the second one can show.
    if (!_canShowNextAppOpen) {
        _canShowNextAppOpen = true;
        return;
    }
    if (AdsRemoved) return;
    KQ_Extensions::LogDebug("AdsManager: ShowApp open Called");
    KQ_Extensions::LogDebug("AdsManager: Calling admob ShowAppOpen");
    if (admob) admob->ShowAppOpen(placement);
}

void AdsManager::ShowAppOpenForceFully() {
    // Goes past all the checks in ShowAppOpen, the one for removed ads included, and leaves
    // _canShowNextAppOpen as it is.
    if (admob) admob->ShowAppOpen("SplashEnd");
}

bool AdsManager::isAppOpenReady() {
    AdsManager* m = Instance.Get();
    if (!m || !m->admob || !m->admob->isAppopenLoaded()) return false;
    KQ_Extensions::LogDebug("Appopen CanShow  admob InSplash");
    return true;
}

void AdsManager::OnApplicationPause(bool pauseStatus) {
    // Comes before the early return below, so that a lost rewarded close is also noticed in the
    // first 3 s and while ShowingAppOpen is set.
    if (!pauseStatus) NoteResumeDuringRewarded();
    // The end of an app-open ad can bring a resume as well; ShowingAppOpen stays true for a while
    // after the ad, so that such a resume does not open another.
    if (engine::Time::GameTime() < 3.0 || ShowingAppOpen) return;
    KQ_Extensions::LogDebug(std::string("Application Paused: ") + BoolText(pauseStatus));
    if (!pauseStatus) ShowAppOpen("UnPauseGame");
}

void AdsManager::CheckFirstTimeAppOpen() {
    OnMainThread("CheckFirstTimeAppOpen", [this] {
        if (!_showAppOpenOnLoad) return;
        // Cleared before the splash is asked, so there is one try only: if the splash is no longer
        // loading, later calls show nothing either.
        _showAppOpenOnLoad = false;
        if (SplashIsLoading && SplashIsLoading()) {
            ShowAppOpen("SplashEnd");
            if (SplashFillImmediately) SplashFillImmediately();
        }
    });
}

void AdsManager::AppOpenDismissed() {
    OnMainThread("AppOpenDismissed", [this] {
        KQ_Extensions::LogDebug("Ads Manager: App open Dismissed");
        // HideAllBanners can write these flags back after hiding the views, and so they tell what
        // was on screen before the ad.
        if (BannerIsVisible) ShowBanner();
        if (MrecIsVisible) ShowMrec("UnPauseGame");
        // A release still waiting from an earlier ad is stopped, so ShowingAppOpen is cleared
        // kAppOpenReleaseSeconds after the latest dismissal and not sooner.
        StopRoutine(releaseAppOpenRoutine);
        releaseAppOpenRoutine = InvokeRealtime(&AdsManager::ReleaseAppOpenAgain, kAppOpenReleaseSeconds);
    });
}

void AdsManager::ReleaseAppOpenAgain() { ShowingAppOpen = false; }

// ------------------------------------------------------------------ banners and MRECs

bool AdsManager::ApplovinBannerLoaded() const { return applovin && applovin->BannerLoaded; }
// True also means that the network exists, which is why callers then use the pointer without
// testing it again.
bool AdsManager::AdmobBannerLoaded() const { return admob && admob->BannerLoaded; }
bool AdsManager::ApplovinMrecLoaded() const { return applovin && applovin->MrecLoaded; }
bool AdsManager::AdmobMrecLoaded() const { return admob && admob->MrecLoaded; }

void AdsManager::ShowBanner() {
    // The block refuses new shows but does not take down a banner that is already up;
    // HideAndBlockBanner does both.
    if (BlockBanner) {
        KQ_Extensions::LogDebug("Banner is blocked");
        return;
    }
    KQ_Extensions::LogDebug("AdsManager: ShowBanner Called");
    if (AdsRemoved) {
        KQ_Extensions::LogDebug("AdsManager: Ads Removed, Hiding Banner");
        HideBanner();
        return;
    }
    // MAX goes first whenever it has a banner loaded, whatever the settings prefer, and AdMob's is
    // hidden so that the two are not up together.
    if (ApplovinBannerLoaded()) {
        if (admob) admob->HideBanner();
        applovin->ShowBanner();
        // AdMob's hide clears the flag; MAX's show leaves it alone when its
        // banner was already up (a refresh), so set it from MAX's own state:
        // the banner is on screen, and an app-open ad's close must bring it back.
        if (applovin->_bannerStatus) BannerIsVisible = true;
        bannerShowCounter = 0;
        timerforbanner = 0.0f;
        KQ_Extensions::LogDebug("AdsManager: Showing Applovin Banner");
        return;
    }
    if (AdmobBannerLoaded()) {
        bannerShowCounter = 0;
        timerforbanner = 0.0f;
        if (applovin) {
            // AdMob stands in while MAX has no banner. MAX is asked to load each time, so that a
            // later call can change over to it.
            applovin->LoadBanner();
            applovin->HideBanner();
        }
        admob->ShowBanner();
        KQ_Extensions::LogDebug("AdsManager: Calling Admob Banner");
        return;
    }
    // Neither network has a banner. The first two such calls only count; the third asks MAX to
    // load and, if there is still none, sets the counter back to 0 and asks AdMob as well.
    bannerShowCounter += 1;
    if (bannerShowCounter >= 3 && !ApplovinBannerLoaded() && applovin) applovin->LoadBanner();
    if (!ApplovinBannerLoaded() && !AdmobBannerLoaded() && bannerShowCounter >= 3) {
        bannerShowCounter = 0;
        if (admob) admob->RequestBanner();
    }
}

void AdsManager::HideBanner() {
    if (ApplovinBannerLoaded()) applovin->HideBanner();
    // A collapsible AdMob banner is destroyed where an ordinary one is hidden. Both networks are
    // asked, each if it has a banner loaded, as the one on screen may belong to either.
    if (adsSettings && adsSettings->useAdmobCollapsableBanner) {
        if (AdmobBannerLoaded()) admob->DestroyCollapibleBanner();
    } else if (AdmobBannerLoaded()) {
        admob->HideBanner();
    }
}

void AdsManager::HideAndBlockBanner() {
    // The refresh in Update goes on calling ShowBanner, so hiding alone would not last; the flag
    // makes those calls refuse.
    BlockBanner = true;
    HideBanner();
}

void AdsManager::DestroyBanner() {
    // Goes by the network set for banners, whereas HideBanner goes by what is loaded. Without
    // settings that is MAX.
    const AdSdkType type = adsSettings ? adsSettings->bannerAdSdkType : AdSdkType::Applovin;
    if (type == AdSdkType::Applovin) {
        if (applovin) applovin->DestroyBanner();
    } else if (adsSettings && adsSettings->useAdmobCollapsableBanner) {
        if (admob) admob->DestroyCollapibleBanner();
    } else if (admob) {
        admob->DestroyBanner();
    }
}

void AdsManager::ShowMrec(const std::string& placement) {
    if (AdsRemoved) {
        HideMrec();
        return;
    }
    if (ApplovinMrecLoaded()) {
        MrecShowCounter = 0;
        applovin->ShowMrec(placement);
        KQ_Extensions::LogDebug("AdsManager: Showing Applovin Mrec");
        return;
    }
    if (AdmobMrecLoaded()) {
        MrecShowCounter = 0;
        if (applovin) applovin->LoadMrec();
        admob->ShowMrec(placement);
        KQ_Extensions::LogDebug("AdsManager: Showing Admob Mrec");
        return;
    }
    // MAX is asked at each call that finds nothing, while AdMob is asked only at the third, and
    // not if MAX has its MREC by then.
    if (applovin) applovin->LoadMrec();
    MrecShowCounter += 1;
    if (!ApplovinMrecLoaded() && !AdmobMrecLoaded() && MrecShowCounter >= 3) {
        MrecShowCounter = 0;
        if (admob) admob->RequestMrec();
    }
}

void AdsManager::HideMrec() {
    if (ApplovinMrecLoaded()) applovin->HideMrec();
    if (AdmobMrecLoaded()) admob->HideMrec();
    // No MREC is wanted now, whatever the adapters answered: MAX refuses to
    // hide an MREC that an app-open ad has already hidden, and the flag that
    // ad wrote back would bring the MREC back over the game at its close.
    MrecIsVisible = false;
    // Gives the screen back to a banner that was showing or that the settings want from the start.
    // ShowBanner still applies its own checks for a block and for removed ads.
    if (BannerIsVisible || (adsSettings && adsSettings->showBannerOnLoad)) ShowBanner();
}

namespace {
// The MAX ad-view position at AdMob's position on the screen.
MaxAdViewPosition ApplovinPositionOf(AdPosition position) {
    // Mapped by name because the numbers differ: AdMob's Top is 0, which is TopLeft for MAX.
    switch (position) {
        case AdPosition::Top: return MaxAdViewPosition::TopCenter;
        case AdPosition::Bottom: return MaxAdViewPosition::BottomCenter;
        case AdPosition::TopLeft: return MaxAdViewPosition::TopLeft;
        case AdPosition::TopRight: return MaxAdViewPosition::TopRight;
        case AdPosition::BottomLeft: return MaxAdViewPosition::BottomLeft;
        case AdPosition::BottomRight: return MaxAdViewPosition::BottomRight;
        case AdPosition::Center: return MaxAdViewPosition::Centered;
    }
    // Reached only by a value that is none of the enumerators.
    return MaxAdViewPosition::BottomCenter;
}
}  // namespace

void AdsManager::OnApplovinMrecLoaded() {
    if (!admob) return;
    // This and the placement describe the AdMob ad that is about to go, so both are read before
    // DestroyMrec.
    const bool onScreen = admob->_mrecStatus;
    const std::string placement = admob->MrecPlacement();
    admob->DestroyMrec();
    // An AdMob MREC that was loaded but not on screen is destroyed all the same; MAX's is then not
    // shown, as there is no place to fill.
    if (!onScreen || AdsRemoved || !applovin || !adsSettings) return;
    // The screen must not go empty (a loading screen promises its MREC for
    // at least 2 s): MAX's takes the place of the one it displaced.
    adsSettings->applovinMrecPos = ApplovinPositionOf(adsSettings->admobMrecPos);
    applovin->RepositionMrec();
    applovin->ShowMrec(placement);
    KQ_Extensions::LogDebug("AdsManager: Applovin Mrec replaces the Admob Mrec on screen");
}

void AdsManager::DestroyMrec() {
    // The configured network decides here too, not the one whose MREC is loaded.
    const AdSdkType type = adsSettings ? adsSettings->mrecAdSdkType : AdSdkType::Applovin;
    if (type == AdSdkType::Admob) {
        if (admob) admob->DestroyMrec();
    } else if (applovin) {
        applovin->DestroyMrec();
    }
}

void AdsManager::HideAllBanners(bool applyPreviousStatus, bool callFromAppOpen) {
    OnMainThread("HideAllBanners", [this, applyPreviousStatus, callFromAppOpen] {
        // Hiding can change these flags, so their values are noted first. With applyPreviousStatus
        // they are written back, and AppOpenDismissed can tell from them what to show again.
        const bool banner = BannerIsVisible;
        const bool mrec = MrecIsVisible;
        const AdSdkType bannerType = adsSettings ? adsSettings->bannerAdSdkType : AdSdkType::Applovin;
        const AdSdkType mrecType = adsSettings ? adsSettings->mrecAdSdkType : AdSdkType::Applovin;
        if (bannerType != AdSdkType::Admob) {
            if (applovin) applovin->HideBanner();
        } else if (adsSettings && adsSettings->useAdmobCollapsableBanner) {
            if (admob) admob->DestroyCollapibleBanner();
        } else if (admob) {
            admob->HideBanner();
        }
        if (mrecType == AdSdkType::Admob) {
            if (admob) admob->HideMrec();
        } else if (applovin) {
            applovin->HideMrec();
        }
        if (applyPreviousStatus) {
            BannerIsVisible = banner;
            MrecIsVisible = mrec;
        }
        // From here OnApplicationPause asks for no app-open ad until ReleaseAppOpenAgain clears
        // the flag.
        if (callFromAppOpen) ShowingAppOpen = true;
    });
}

void AdsManager::RepositionBanner(AdPosition newPos, MaxAdViewPosition newpos) {
    // A network without a loaded banner gets neither the move nor the new setting. If both have
    // one, both are moved, each by its own SDK's position.
    if (ApplovinBannerLoaded() && adsSettings) {
        adsSettings->applovinBannerPos = newpos;
        applovin->RepositionBanner();
    }
    if (AdmobBannerLoaded() && adsSettings) {
        adsSettings->admobBannerPos = newPos;
        admob->RepositionBanner();
    }
}

void AdsManager::RepositionMrec(AdPosition newPos, MaxAdViewPosition newpos) {
    // The same rule as for banners: the MREC has to be loaded for its new position to be taken.
    if (ApplovinMrecLoaded() && adsSettings) {
        adsSettings->applovinMrecPos = newpos;
        applovin->RepositionMrec();
    }
    if (AdmobMrecLoaded() && adsSettings) {
        adsSettings->admobMrecPos = newPos;
        admob->RepositionMrec();
    }
}

void AdsManager::CheckShowBannerOnLoad() {
    OnMainThread("CheckShowBannerOnLoad", [this] {
        if (adsSettings && adsSettings->showBannerOnLoad) ShowBanner();
    });
}

// ------------------------------------------------------------------ snapshot

bool AdsManager::Describe(nlohmann::ordered_json& out) const {
    out["Instance"] = Instance ? nlohmann::ordered_json(Instance->GetNode().Name()) : nlohmann::ordered_json(nullptr);
    out["BlockInterstitials"] = BlockInterstitials;
    out["BlockBanner"] = BlockBanner;
    out["BannerIsVisible"] = BannerIsVisible;
    out["MrecIsVisible"] = MrecIsVisible;
    out["CanCheckAdButtonAdAvailability"] = CanCheckAdButtonAdAvailability;
    out["ShowingAppOpen"] = ShowingAppOpen;
    out["AdsRemoved"] = AdsRemoved;
    out["CantShowAppOpen"] = CantShowAppOpen;
    out["OnAdmobInitSuccess"] = static_cast<bool>(OnAdmobInitSuccess);
    out["OnApplovinInitSuccess"] = static_cast<bool>(OnApplovinInitSuccess);
    // A missing component is written as JSON null, so its key is there in each snapshot.
    auto name = [](const engine::Component* c) {
        return c ? nlohmann::ordered_json(c->GetNode().Name()) : nlohmann::ordered_json(nullptr);
    };
    out["admob"] = name(admob.Get());
    out["applovin"] = name(applovin.Get());
    out["adsSettings"] = name(adsSettings.Get());
    out["eventsTracker"] = name(eventsTracker.Get());
    out["invokeGapBeforeAutoInterstitialPlay"] = invokeGapBeforeAutoInterstitialPlay;
    out["playInterstitialAdAfterThisTime"] = playInterstitialAdAfterThisTime;
    out["beforeAutoInterstitialPlay"] = beforeAutoInterstitialPlay.Count();
    out["InterstitialCountdown"] = InterstitialCountdown;
    out["onInterstitialDismiss"] = onInterstitialDismiss.Count();
    out["onRewardedDismiss"] = onRewardedDismiss.Count();
    out["adGapTimer"] = adGapTimer;
    out["adsGapOver"] = adsGapOver;
    out["idleAdTimerStatus"] = idleAdTimerStatus;
    out["IdleAdTimer"] = IdleAdTimer;
    out["_recheckingTimer"] = _recheckingTimer;
    out["_rewardedAdStartTime"] = _rewardedAdStartTime;
    out["_mostFrequentRewardWatched"] = _mostFrequentRewardWatched;
    out["_canShowNextAppOpen"] = _canShowNextAppOpen;
    out["_showAppOpenOnLoad"] = _showAppOpenOnLoad;
    out["OnRemoteConfigDataLoad"] = OnRemoteConfigDataLoad.Count();
    out["RewardCompleted"] = static_cast<bool>(RewardCompleted);
    out["bannerShowCounter"] = bannerShowCounter;
    out["MrecShowCounter"] = MrecShowCounter;
    out["timerforbanner"] = timerforbanner;
    // These two ask without a request, so taking a snapshot does not start a load.
    out["InterstitialAdAvailable"] = InterstitialAdAvailable();
    out["RewardedAdAvailable"] = RewardedAdAvailable();
    // Read from this manager's own network; isAppOpenReady() would go through Instance and write a
    // log line at each snapshot with an ad ready.
    out["isAppOpenReady"] = admob && admob->isAppopenLoaded();
    out["OffMainThreadCalls"] = OffMainThreadCalls();
    return true;
}

}  // namespace monetization
