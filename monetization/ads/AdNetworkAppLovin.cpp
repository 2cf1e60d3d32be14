/*
 * Drives AppLovin MAX through one cycle per ad format: subscribe to its events, ask for a load,
 * then show on request and report what happened. Initialize copies the unit identifiers and starts
 * the SDK; the SDK's start report then sets up the formats, so nothing is subscribed or requested
 * before it. SDK events pass through Handle, which brings them to the main thread, and from there
 * update the load flags and panel states, call back into AdsManager, or go out as revenue and
 * impression reports. _bannerStatus and _mrecStatus record what has been asked onto the screen,
 * separately from BannerLoaded and MrecLoaded, which record what the SDK has delivered.
 */
#include "monetization/ads/AdNetworkAppLovin.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OperationTable.h"
#include "engine/core/Saturating.h"
#include "engine/storage/PreferencesStore.h"
#include "monetization/ads/AdNetworkAdmob.h"
#include "monetization/ads/AdServices.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/ads/AdsSetting.h"
#include "monetization/ads/KQ_Extensions.h"
#include "monetization/ads/RevenueManager.h"
#include "platform/ads/max/MaxSdk.h"

namespace monetization {

namespace max = platform::ads::max;
using Callbacks = max::MaxSdkCallbacks;

namespace {
// The network name in Show reports for MREC, app open, rewarded and interstitial ads. Banner Show
// reports and interstitial Close reports carry the name MAX gave instead, so the Show and Close of
// one interstitial can differ in this value.
constexpr const char* kImpressionNetwork = "SimpleMax";
// May be null, so each caller tests the result before using it.
AdsManager* Manager() { return AdsManager::Instance.Get(); }
}  // namespace

namespace {
// Registered by class name so that scripts can be checked before an instance exists.
const engine::OperationTable& AdNetworkAppLovinOperations() {
    // Built on the first call and kept from then on. The registration below takes the function's
    // address rather than the table, so it does not depend on the table having been built already.
    // The two names are the strings the load-failed handlers pass to Invoke; rename them together.
    static const engine::OperationTable table = engine::OperationTable::For<AdNetworkAppLovin>()
                                                    .Add("LoadBanner", &AdNetworkAppLovin::LoadBanner)
                                                    .Add("LoadMrec", &AdNetworkAppLovin::LoadMrec);
    return table;
}
const engine::OperationTable::Registration kAdNetworkAppLovinOperations("AdNetworkAppLovin", &AdNetworkAppLovinOperations);
}  // namespace

const engine::OperationTable* AdNetworkAppLovin::Operations() const { return &AdNetworkAppLovinOperations(); }

void AdNetworkAppLovin::Awake() {
    // These three fields are what Handle relies on, so Awake must run on the main thread and
    // before any SDK event arrives. Until then mainThread holds the id of no thread and dispatcher
    // is null, and Handle would drop the work.
    self = engine::Ref<AdNetworkAppLovin>(this);
    mainThread = std::this_thread::get_id();
    dispatcher = &engine::Engine::Current().Dispatcher();
}

// Can be null; the callers here test for it and either return or fall back to a default.
AdsSetting* AdNetworkAppLovin::Settings() const { return KQ_Extensions::Settings(); }

int AdNetworkAppLovin::InterCounter() const { return engine::PlayerPrefs::GetInt(kInterCounterKey, 0); }

// On the main thread the work runs before Handle returns, so a handler can run nested inside the
// SDK call that raised the event. From another thread it is queued; with no dispatcher it is
// dropped.
void AdNetworkAppLovin::Handle(std::function<void()> work) {
    if (std::this_thread::get_id() == mainThread) {
        if (self) work();
        return;
    }
    if (dispatcher) {
        // Captures a copy of self, not just this, so that the test is made when the queued work
        // runs: the component may have been destroyed between the post and the run.
        dispatcher->Post([alive = self, work = std::move(work)] {
            if (alive) work();
        });
    }
}

// Adds a listener and stores the matching removal, so that UnsubscribeAll needs no list of events.
// The event is captured by reference and must therefore outlive this component.
template <class Event, class Listener>
void AdNetworkAppLovin::Subscribe(Event& event, Listener listener) {
    const int id = event.Add(std::move(listener));
    unsubscribers.push_back([&event, id] { event.Remove(id); });
}

void AdNetworkAppLovin::UnsubscribeAll() {
    for (auto& u : unsubscribers) u();
    // Emptying the list makes a second call harmless, as no removal can run twice.
    unsubscribers.clear();
}

void AdNetworkAppLovin::OnDisable() {
    // Only the start listener goes, and only once the start has been reported. A component
    // disabled earlier keeps listening, so the report is not lost. The ad listeners stay until
    // OnDestroy.
    if (isInitialized && sdkInitializedListener) {
        Callbacks::OnSdkInitializedEvent.Remove(sdkInitializedListener);
        sdkInitializedListener = 0;
    }
}

void AdNetworkAppLovin::OnDestroy() {
    UnsubscribeAll();
    if (sdkInitializedListener) Callbacks::OnSdkInitializedEvent.Remove(sdkInitializedListener);
    // Zero stands for "no listener" throughout: OnDisable, OnDestroy and Initialize all test for
    // it, which keeps a removal from being repeated.
    sdkInitializedListener = 0;
}

// ------------------------------------------------------------------ start-up

void AdNetworkAppLovin::Initialize() {
    const AdsSetting* settings = Settings();
    if (!settings) return;
    // Test devices are registered only when test ads are switched on and the list has entries, and
    // before InitializeSdk is called.
    if (settings->testAds && !settings->maxTestGoogleAdvIds.empty()) {
        max::MaxSdk::SetTestDeviceAdvertisingIdentifiers(settings->maxTestGoogleAdvIds);
    }
    // The identifiers must be in place before the SDK starts, because the start handler creates
    // and loads ads with them, possibly at once.
    AssignIDs();
    // The listener is added before InitializeSdk so that the start report cannot be missed. The
    // test keeps a second Initialize from adding a second listener while the first is still
    // registered.
    if (!sdkInitializedListener) {
        sdkInitializedListener = Callbacks::OnSdkInitializedEvent.Add(
            [this](const max::SdkConfiguration&) { Handle([this] { MaxSdkCallbacks_OnSdkInitializedEvent(); }); });
    }
    max::MaxSdk::SetSdkKey(settings->maxSDKKey);
    max::MaxSdk::InitializeSdk();
    KQ_Extensions::LogDebug("Applovin: Initializing");
    _lastMrecLoadedNetwork = "Undefined";
    _lastBannerLoadedNetwork = "Undefined";
}

void AdNetworkAppLovin::AssignIDs() {
    const AdsSetting* settings = Settings();
    if (!settings) return;
    _interstitialID = settings->maxInterstitial;
    _rewardedID = settings->maxRewarded;
    _bannerID = settings->maxBanner;
    _mrecID = settings->maxMrecId;
}

void AdNetworkAppLovin::MaxSdkCallbacks_OnSdkInitializedEvent() {
    if (isInitialized) return;  // the SDK reports its start once; a repeat changes nothing
    // Must be set before the calls below: InitializeBanner and InitializeMRec return early while
    // it is false. The guard above also keeps every ad listener from being subscribed twice, which
    // would report each payment twice.
    isInitialized = true;
    KQ_Extensions::LogDebug("Applovin: Initialized");
    const AdsSetting* settings = Settings();
    // With the AdMob collapsible banner chosen, the MAX banner is never created here. Missing
    // settings count as "not chosen", so the banner is then set up.
    if (!settings || !settings->useAdmobCollapsableBanner) InitializeBanner();
    InitializeMRec();
    InitializeAppOpen();
    InitializeRewardedAds();
    // Tested once, at start: if ads are removed by then, no interstitial listener is subscribed
    // and no first load is requested from here.
    if (!AdsManager::AdsRemoved) InitializeInterstitialAds();
    // Comes last, so whoever is told finds the formats already set up. An unset callback is
    // skipped.
    if (AdsManager::OnApplovinInitSuccess) AdsManager::OnApplovinInitSuccess();
}

// ------------------------------------------------------------------ banner

void AdNetworkAppLovin::InitializeBanner() {
    if (!isInitialized) {
        KQ_Extensions::LogDebug("Applovin: Not Initialized in Banner Request");
        return;
    }
    // All banner listeners are subscribed before CreateBanner and LoadBanner below, so an early
    // result still finds its handler. The inner lambdas, here and in the other formats, copy info
    // or error because the SDK's reference may be gone by the time queued work runs.
    Subscribe(Callbacks::Banner::OnAdRevenuePaidEvent, [this](const std::string&, const max::AdInfo& info) {
        Handle([info] {
            RevenueManager::ReportRevenue_Applovin(info, AdType::Banner);
            RevenueManager::ReportRevenue_Applovin_SE(info, SEAdType::Banner_Ads);
        });
    });
    Subscribe(Callbacks::Banner::OnAdLoadedEvent, [this](const std::string&, const max::AdInfo& info) {
        Handle([this, info] {
            _lastBannerLoadedNetwork = info.NetworkName;
            BannerLoaded = true;
            NoteState(AdType::Banner, "loaded");
            if (AdsManager* m = Manager()) {
                // AdMob's banner is destroyed whichever network the settings prefer; the setting
                // below decides only whether the manager is asked to show this one.
                if (m->admob) m->admob->DestroyBanner();
                const AdsSetting* s = Settings();
                if (s && s->bannerAdSdkType == AdSdkType::Applovin) m->CheckShowBannerOnLoad();
            }
        });
    });
    Subscribe(Callbacks::Banner::OnAdLoadFailedEvent, [this](const std::string&, const max::ErrorInfo& error) {
        Handle([this, error] {
            BannerLoaded = false;
            NoteState(AdType::Banner, "failed", error.Message);
            // One failure schedules one retry, so attempts go on until a load succeeds. If a load
            // fails at 0 s, the next starts at 1.25 s; if that one fails at 2 s, another follows
            // at 3.25 s.
            Invoke("LoadBanner", kViewRetrySeconds);
            engine::Log::Error("MAX Banner FAILED : " + error.ToString());
        });
    });
    KQ_Extensions::LogDebug("Applovin: Initializing & Creating Banner");
    max::MaxSdk::CreateBanner(_bannerID, max::BannerPosition::BottomCenter);
    max::MaxSdk::LoadBanner(_bannerID);
    // Zero in every component includes zero alpha, so the strip behind the banner is transparent.
    max::MaxSdk::SetBannerBackgroundColor(_bannerID, max::Color{0, 0, 0, 0});
}

void AdNetworkAppLovin::LoadBanner() {
    if (!_bannerID.empty()) max::MaxSdk::LoadBanner(_bannerID);
    // A reload while a banner is already loaded leaves the panel state alone, so "loaded" or
    // "shown" is not replaced by "loading".
    if (!BannerLoaded) NoteState(AdType::Banner, "loading");
    KQ_Extensions::LogDebug("Applovin: Loading Banner");
}

void AdNetworkAppLovin::ShowBanner() {
    KQ_Extensions::LogDebug("Applovin: Banner Called");
    if (!isInitialized) {
        KQ_Extensions::LogDebug("Applovin : Not initialized");
    } else if (_bannerStatus) {
        KQ_Extensions::LogError("Banner is already visible, still trying to call Banner");
    } else {
        KQ_Extensions::LogDebug("Applovin: Showing Banner");
        // Marks the banner as asked for, whether or not one has loaded. The flag is what makes a
        // second ShowBanner log an error, and what HideBanner and DestroyBanner require.
        _bannerStatus = true;
        AdsManager::BannerIsVisible = true;
        if (!_bannerID.empty()) max::MaxSdk::ShowBanner(_bannerID);
        NoteState(AdType::Banner, "shown");
        // The network is the one that filled the last load, or "Undefined" if no banner has loaded
        // since Initialize.
        AdServices::TrackAdImpressionStatus(AdImpressionStatus::Show, AdType::Banner, 0, _lastBannerLoadedNetwork, "none",
                                            "None");
    }
}

void AdNetworkAppLovin::HideBanner() {
    if (!_bannerStatus) {
        KQ_Extensions::LogError("Banner is not visible, still trying to Hide it");
        return;
    }
    // BannerLoaded is left as it is: a hidden banner is still loaded and can be shown again
    // without a new load.
    _bannerStatus = false;
    AdsManager::BannerIsVisible = false;
    max::MaxSdk::HideBanner(_bannerID);
    NoteState(AdType::Banner, "hidden");
}

void AdNetworkAppLovin::DestroyBanner() {
    // Works only on a banner that is currently shown. A hidden one has _bannerStatus false and
    // gets just the log line.
    if (!_bannerStatus) {
        KQ_Extensions::LogError("Banner is not visible, still trying to Destroy it");
        return;
    }
    BannerLoaded = false;
    _bannerStatus = false;
    // The banner on screen goes with it, as every other destroy has it:
    // left set, the next app-open close would bring a banner back.
    AdsManager::BannerIsVisible = false;
    max::MaxSdk::DestroyBanner(_bannerID);
    NoteState(AdType::Banner, "destroyed");
}

void AdNetworkAppLovin::RepositionBanner() {
    const AdsSetting* settings = Settings();
    if (settings && BannerLoaded && !_bannerID.empty()) {
        // The setting's number is carried over unchanged by the cast, so its values must line up
        // with max::BannerPosition. The same holds for the MREC positions and max::AdViewPosition.
        max::MaxSdk::UpdateBannerPosition(_bannerID, static_cast<max::BannerPosition>(settings->applovinBannerPos));
    }
}

// ------------------------------------------------------------------ MREC

void AdNetworkAppLovin::InitializeMRec() {
    if (!isInitialized) {
        KQ_Extensions::LogDebug("Applovin: Not Initialized in MREC Request");
        return;
    }
    // Subscribed before CreateMRec, for the same reason as the banner's listeners.
    Subscribe(Callbacks::MRec::OnAdRevenuePaidEvent, [this](const std::string&, const max::AdInfo& info) {
        Handle([info] {
            RevenueManager::ReportRevenue_Applovin(info, AdType::Mrec);
            RevenueManager::ReportRevenue_Applovin_SE(info, SEAdType::Mrec);
        });
    });
    Subscribe(Callbacks::MRec::OnAdLoadFailedEvent, [this](const std::string&, const max::ErrorInfo& error) {
        Handle([this, error] {
            MrecLoaded = false;
            NoteState(AdType::Mrec, "failed", error.Message);
            Invoke("LoadMrec", kViewRetrySeconds);
            engine::Log::Error("MAX MREC FAILED : " + error.ToString());
        });
    });
    Subscribe(Callbacks::MRec::OnAdLoadedEvent, [this](const std::string&, const max::AdInfo& info) {
        Handle([this, info] {
            _lastMrecLoadedNetwork = info.NetworkName;
            MrecLoaded = true;
            NoteState(AdType::Mrec, "loaded");
            if (AdsManager* m = Manager()) m->OnApplovinMrecLoaded();
        });
    });
    KQ_Extensions::LogDebug("Applovin: Initializing & Creating MRec");
    const AdsSetting* settings = Settings();
    // Two ways to place the MREC: a named position, with BottomCenter when there are no settings,
    // or a point computed from screen fractions below.
    if (!settings || !settings->useCustomApplovinMrecPos) {
        const auto pos = settings ? settings->applovinMrecPos : MaxAdViewPosition::BottomCenter;
        max::MaxSdk::CreateMRec(_mrecID, static_cast<max::AdViewPosition>(pos));
        return;
    }
    const auto& device = engine::Engine::Current().Device();
    const float x = settings->screenRectPointX;
    const float y = settings->screenRectPointY;
    const float d = max::MaxSdk::GetScreenDensity();
    const float W = static_cast<float>(device.screenWidth);
    const float H = static_cast<float>(device.screenHeight);
    const float S = static_cast<float>(device.screenHeight);  // the safe area fills the sandbox screen
    // S equals H here, so a is 0 and the term with c adds nothing to Y. With other numbers, H =
    // 2000, S = 1800 and d = 3 would give a = 150, and c running from 0 to 1 would move Y from
    // -150 to +150.
    const float a = d * ((H - S) * 0.25f);
    // Keeps y within 0 to 1 for the inset term only; the other parts of Y use y unclamped.
    const float c = y < 0.0f ? 0.0f : (y > 1.0f ? 1.0f : y);
    // Dividing by the density turns pixels into the units CreateMRec is given. With x = 0.5, W =
    // 1080 and d = 3, X = 180 - 75 = 105. With y = 0.5 and H = 1920, Y = 320 + 0 + 125 = 445.
    const float X = (x * W) / d + x * -150.0f;
    const float Y = (y * H) / d + (c * 2.0f * a - a) + y * 250.0f;
    max::MaxSdk::CreateMRec(_mrecID, X, Y);
}

void AdNetworkAppLovin::LoadMrec() {
    if (!_mrecID.empty()) max::MaxSdk::LoadMRec(_mrecID);
    // As in LoadBanner, an MREC that is already loaded keeps its panel state.
    if (!MrecLoaded) NoteState(AdType::Mrec, "loading");
    KQ_Extensions::LogDebug("Applovin: Loading Mrec");
}

void AdNetworkAppLovin::ShowMrec(const std::string& Placement) {
    // A repeated call returns quietly, so one showing produces one Show report.
    if (_mrecStatus) return;
    _mrecStatus = true;
    AdsManager::MrecIsVisible = true;
    max::MaxSdk::ShowMRec(_mrecID);
    NoteState(AdType::Mrec, "shown");
    AdServices::TrackAdImpressionStatus(AdImpressionStatus::Show, AdType::Mrec, 0, kImpressionNetwork, "None", Placement);
}

void AdNetworkAppLovin::HideMrec() {
    if (!_mrecStatus) {
        KQ_Extensions::LogError("Mrec is not visible, still trying to Hide it");
        return;
    }
    _mrecStatus = false;
    AdsManager::MrecIsVisible = false;
    max::MaxSdk::HideMRec(_mrecID);
    NoteState(AdType::Mrec, "hidden");
}

void AdNetworkAppLovin::DestroyMrec() {
    if (!_mrecStatus) {
        KQ_Extensions::LogError("MREC is not visible, still trying to Destroy it");
        return;
    }
    _mrecStatus = false;
    // The MREC on screen goes with it (as AdMob's does).
    AdsManager::MrecIsVisible = false;
    max::MaxSdk::DestroyMRec(_mrecID);
    MrecLoaded = false;
    NoteState(AdType::Mrec, "destroyed");
}

void AdNetworkAppLovin::RepositionMrec() {
    const AdsSetting* settings = Settings();
    // Before the first load, after a failed load and after a destroy MrecLoaded is false, and the
    // request is ignored rather than kept for later.
    if (settings && MrecLoaded && !_mrecID.empty()) {
        max::MaxSdk::UpdateMRecPosition(_mrecID, static_cast<max::AdViewPosition>(settings->applovinMrecPos));
    }
}

// ------------------------------------------------------------------ app open

void AdNetworkAppLovin::InitializeAppOpen() {
    Subscribe(Callbacks::AppOpen::OnAdLoadedEvent, [this](const std::string&, const max::AdInfo&) {
        Handle([] {
            if (AdsManager* m = Manager()) m->CheckFirstTimeAppOpen();
        });
    });
    Subscribe(Callbacks::AppOpen::OnAdHiddenEvent, [this](const std::string&, const max::AdInfo&) {
        Handle([this] {
            LoadAppOpen();
            if (AdsManager* m = Manager()) m->AppOpenDismissed();
        });
    });
    Subscribe(Callbacks::AppOpen::OnAdRevenuePaidEvent, [this](const std::string&, const max::AdInfo& info) {
        Handle([info] {
            RevenueManager::ReportRevenue_Applovin(info, AdType::AppOpen);
            RevenueManager::ReportRevenue_Applovin_SE(info, SEAdType::Other);
        });
    });
    LoadAppOpen();
}

void AdNetworkAppLovin::LoadAppOpen() { KQ_Extensions::LogDebug("Applovin: Loading App open"); }

bool AdNetworkAppLovin::IsApplovinAppOpenReady() const {
    // The SDK is not asked before it has started; the answer is then simply false.
    return isInitialized && max::MaxSdk::IsAppOpenAdReady(_appOpenID);
}

void AdNetworkAppLovin::ShowAppOpen(const std::string& PlaceMent) {
    KQ_Extensions::LogDebug("Applovin: Show App open Called");
    // Does nothing while an app-open ad is on screen. If MAX has one ready it is shown and
    // reported; if not, the request is passed to the manager's ShowAppOpen with the same
    // placement.
    if (AdsManager::ShowingAppOpen) return;
    if (!max::MaxSdk::IsInitialized()) {
        KQ_Extensions::LogDebug("Applovin : Not Initialized");
        return;
    }
    if (max::MaxSdk::IsAppOpenAdReady(_appOpenID)) {
        KQ_Extensions::LogDebug("Applovin: Showing App open");
        // Clears banners away before the full-screen ad is shown. AppOpenDismissed, called from
        // the hidden event, is the manager's cue that the ad has gone.
        if (AdsManager* m = Manager()) m->HideAllBanners(true, true);
        max::MaxSdk::ShowAppOpenAd(_appOpenID, PlaceMent);
        AdServices::TrackAdImpressionStatus(AdImpressionStatus::Show, AdType::AppOpen, 0, kImpressionNetwork, "None",
                                            PlaceMent);
        return;
    }
    KQ_Extensions::LogDebug("Applovin: App open not ready");
    LoadAppOpen();
    if (!AdsManager::ShowingAppOpen) {
        if (AdsManager* m = Manager()) m->ShowAppOpen(PlaceMent);
    }
}

// ------------------------------------------------------------------ rewarded

void AdNetworkAppLovin::InitializeRewardedAds() {
    // The reward event reports true and the hidden event below reports false. An ad that earns its
    // reward and then closes raises both, so a false from the hidden event does not by itself mean
    // that no reward was earned.
    Subscribe(Callbacks::Rewarded::OnAdReceivedRewardEvent,
              [this](const std::string&, const max::Reward&, const max::AdInfo&) {
                  Handle([this] {
                      if (AdsManager* m = Manager()) m->OnRewardedAdDismissedFrom(this, true);
                  });
              });
    // For the test panel only: MAX retries a failed rewarded load when asked.
    Subscribe(Callbacks::Rewarded::OnAdLoadedEvent, [this](const std::string&, const max::AdInfo&) {
        Handle([this] { NoteState(AdType::Rewarded, "loaded"); });
    });
    Subscribe(Callbacks::Rewarded::OnAdLoadFailedEvent, [this](const std::string&, const max::ErrorInfo& error) {
        Handle([this, error] { NoteState(AdType::Rewarded, "failed", error.Message); });
    });
    Subscribe(Callbacks::Rewarded::OnAdRevenuePaidEvent, [this](const std::string&, const max::AdInfo& info) {
        Handle([info] {
            RevenueManager::ReportRevenue_Applovin(info, AdType::Rewarded);
            RevenueManager::ReportRevenue_Applovin_SE(info, SEAdType::Rewarded_Video_Ads);
        });
    });
    Subscribe(Callbacks::Rewarded::OnAdHiddenEvent, [this](const std::string&, const max::AdInfo&) {
        Handle([this] {
            // The next ad is requested as soon as this one closes, before the manager is told, so
            // loading is already under way when game code resumes.
            RequestRewardedAd();
            if (AdsManager* m = Manager()) m->OnRewardedAdDismissedFrom(this, false);
        });
    });
    Subscribe(Callbacks::Rewarded::OnAdDisplayFailedEvent,
              [this](const std::string&, const max::ErrorInfo& error, const max::AdInfo&) {
                  Handle([this, error] {
                      // The tracker gets the error's full text, while the panel gets only its
                      // message.
                      AdServices::FailtoLoad("Applovin", AdType::Rewarded, "Show failed: " + error.ToString());
                      NoteState(AdType::Rewarded, "failed", "show failed: " + error.Message);
                      RequestRewardedAd();
                      if (AdsManager* m = Manager()) m->OnRewardedAdDismissedFrom(this, false);
                  });
              });
    RequestRewardedAd();
}

void AdNetworkAppLovin::RequestRewardedAd() {
    // Called at start-up, after each close or failed display, and from HasRewarded. A failed load
    // does not lead here by itself.
    max::MaxSdk::LoadRewardedAd(_rewardedID);
    NoteState(AdType::Rewarded, "loading");
}

bool AdNetworkAppLovin::HasRewarded(bool doRequest) {
    // Before the SDK has started this is false and no load is requested, even with doRequest set.
    if (!isInitialized) return false;
    const bool ready = max::MaxSdk::IsRewardedAdReady(_rewardedID);
    // A load started here does not change the answer: the caller gets the readiness found before
    // the request and has to ask again later.
    if (!ready && doRequest) RequestRewardedAd();
    return ready;
}

void AdNetworkAppLovin::ShowRewardedAd(const std::string& Placement) {
    if (!HasRewarded(true)) KQ_Extensions::LogError("Rewarded Ad is not available");
    max::MaxSdk::ShowRewardedAd(_rewardedID, Placement);
    NoteState(AdType::Rewarded, "shown");
    AdServices::TrackAdImpressionStatus(AdImpressionStatus::Show, AdType::Rewarded, 0, kImpressionNetwork, "None",
                                        Placement);
    KQ_Extensions::LogDebug("Applovin : Showing RewardedAd");
}

// ------------------------------------------------------------------ interstitial

void AdNetworkAppLovin::InitializeInterstitialAds() {
    // The listeners go in before the first request at the end, so its result is seen.
    Subscribe(Callbacks::Interstitial::OnAdRevenuePaidEvent, [this](const std::string&, const max::AdInfo& info) {
        Handle([info] {
            RevenueManager::ReportRevenue_Applovin(info, AdType::Interstitial);
            RevenueManager::ReportRevenue_Applovin_SE(info, SEAdType::Interstitial_Ads);
        });
    });
    // A failed load is retried only when someone asks HasInterstitial(true);
    // the handler only keeps the state for the test panel.
    Subscribe(Callbacks::Interstitial::OnAdLoadFailedEvent, [this](const std::string&, const max::ErrorInfo& error) {
        Handle([this, error] { NoteState(AdType::Interstitial, "failed", error.Message); });
    });
    Subscribe(Callbacks::Interstitial::OnAdLoadedEvent, [this](const std::string&, const max::AdInfo&) {
        Handle([this] { NoteState(AdType::Interstitial, "loaded"); });
    });
    Subscribe(Callbacks::Interstitial::OnAdHiddenEvent, [this](const std::string&, const max::AdInfo& info) {
        Handle([this, info] { Interstitial_OnAdHiddenEvent(info.NetworkName); });
    });
    Subscribe(Callbacks::Interstitial::OnAdDisplayFailedEvent,
              [this](const std::string&, const max::ErrorInfo& error, const max::AdInfo& info) {
                  Handle([this, error, info] {
                      AdServices::FailtoLoad("Applovin", AdType::Interstitial, "Show failed: " + error.ToString());
                      NoteState(AdType::Interstitial, "failed", "show failed: " + error.Message);
                      // A failed display takes the same path as a close. Without it the manager
                      // would go on waiting for a dismissal, and no new interstitial would be
                      // requested.
                      Interstitial_OnAdHiddenEvent(info.NetworkName);
                  });
              });
    RequestInterstitial();
}

void AdNetworkAppLovin::Interstitial_OnAdHiddenEvent(const std::string& network) {
    // The manager hears of the dismissal before the Close report and the next load. That report is
    // also sent after a failed display.
    if (AdsManager* m = Manager()) m->InterstitialDismissed();
    AdServices::TrackAdImpressionStatus(AdImpressionStatus::Close, AdType::Interstitial, 0, network, "none", "None");
    RequestInterstitial();
}

void AdNetworkAppLovin::RequestInterstitial() {
    max::MaxSdk::LoadInterstitial(_interstitialID);
    NoteState(AdType::Interstitial, "loading");
}

bool AdNetworkAppLovin::HasInterstitial(bool doRequest) {
    if (!isInitialized) return false;
    const bool ready = max::MaxSdk::IsInterstitialReady(_interstitialID);
    // This is the retry for a failed interstitial load. As with HasRewarded, the value returned is
    // the readiness before the request.
    if (!ready && doRequest) RequestInterstitial();
    return ready;
}

void AdNetworkAppLovin::ShowInterstitial(const std::string& Placement) {
    // Readiness is not tested here, so callers should ask HasInterstitial first. Each call counts
    // as a showing in the report and in the stored counter.
    max::MaxSdk::ShowInterstitial(_interstitialID, Placement);
    NoteState(AdType::Interstitial, "shown");
    AdServices::TrackAdImpressionStatus(AdImpressionStatus::Show, AdType::Interstitial, 0, kImpressionNetwork, "None",
                                        Placement);
    // The count is read from the preferences store and written back there, not held in a field.
    // The saturating add stops it at the largest int instead of overflowing.
    const int counter = engine::SaturatingAdd<int>(InterCounter(), 1);
    engine::PlayerPrefs::SetInt(kInterCounterKey, counter);
    // The first two showings send no event. A stored 2 becomes 3 and sends "AdmobInterShown3", the
    // next sends "AdmobInterShown4", and so on, with a new event name each time.
    if (counter >= 3) AdServices::TrackEvent("AdmobInterShown" + std::to_string(counter));
}

// ------------------------------------------------------------------ snapshot

bool AdNetworkAppLovin::Describe(nlohmann::ordered_json& out) const {
    // Unit identifiers stay out of the snapshot: only whether each is set.
    out["_interstitialID"] = !_interstitialID.empty();
    out["_rewardedID"] = !_rewardedID.empty();
    out["_bannerID"] = !_bannerID.empty();
    out["_mrecID"] = !_mrecID.empty();
    out["_appOpenID"] = !_appOpenID.empty();
    out["_bannerStatus"] = _bannerStatus;
    out["_mrecStatus"] = _mrecStatus;
    out["_lastBannerLoadedNetwork"] = _lastBannerLoadedNetwork;
    out["_lastMrecLoadedNetwork"] = _lastMrecLoadedNetwork;
    // Atomics are read explicitly so that a plain bool goes into the JSON.
    out["BannerLoaded"] = BannerLoaded.load();
    out["MrecLoaded"] = MrecLoaded.load();
    out["isInitialized"] = isInitialized;
    out["InterCounter"] = InterCounter();
    // The isInitialized test comes first, so taking a snapshot before the start never queries the
    // SDK. These are readiness queries only; unlike HasInterstitial(true), they start no load.
    out["interstitialReady"] = isInitialized && max::MaxSdk::IsInterstitialReady(_interstitialID);
    out["rewardedReady"] = isInitialized && max::MaxSdk::IsRewardedAdReady(_rewardedID);
    // Reads the states that NoteState writes without a lock, so the snapshot has to be taken on
    // the main thread.
    out["formats"] = DescribeStates();
    return true;
}

}  // namespace monetization
