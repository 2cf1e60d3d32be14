/*
 * Loads, shows and retires the AdMob formats: banner, collapsible banner, MREC, interstitial,
 * rewarded and app open. Start-up runs from consent, if the settings ask for it, through SDK
 * initialization to the first requests. SDK callbacks pass their work through OnMain, apart from a
 * few flags set at once. An interstitial or rewarded ad moves from its loaded slot to a shown slot
 * when it is presented, so the next one can load beside it. AdsManager holds the visibility flags
 * shared with other code and is told when a full-screen ad ends.
 */
#include "monetization/ads/AdNetworkAdmob.h"

#include <cstdio>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/OperationTable.h"
#include "engine/core/Saturating.h"
#include "engine/storage/PreferencesStore.h"
#include "monetization/ads/AdServices.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/ads/AdsSetting.h"
#include "monetization/ads/KQ_Extensions.h"
#include "monetization/ads/RevenueManager.h"
#include "platform/ads/admob/Consent.h"

namespace monetization {

namespace admob = platform::ads::admob;
namespace ump = platform::ads::ump;

namespace {
constexpr const char* kNetwork = "Admob";
constexpr const char* kImpressionNetwork = "Simple_Admob";

// Null while no manager exists, so callers test the result before using it.
AdsManager* Manager() { return AdsManager::Instance.Get(); }

std::string BoolText(bool value) { return value ? "True" : "False"; }

// A random (version 4) UUID in its 36-character hyphenated form, from a
// generator of its own so that the game's random sequence is untouched.
std::string NewUuid() {
    static std::mt19937_64 generator(0x5eedu);
    // The mask clears the four version bits and the OR sets them to 4, so the third group of the
    // text begins with 4.
    const std::uint64_t hi = (generator() & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    // The top two bits become 10, the UUID variant, so the fourth group begins with 8, 9, a or b.
    const std::uint64_t lo = (generator() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // 36 characters and the closing zero.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return text;
}
}  // namespace

namespace {
// Registered by class name so that scripts can be checked before an instance exists.
const engine::OperationTable& AdNetworkAdmobOperations() {
    // A local static is built on first use, so the registration below can name this function
    // without depending on the order in which globals are built. RequestBanner and LoadNextAppOpen
    // are also passed to Invoke as text, so a rename must change both places.
    static const engine::OperationTable table = engine::OperationTable::For<AdNetworkAdmob>()
                                                    .Add("LoadNextAppOpen", &AdNetworkAdmob::LoadNextAppOpen)
                                                    .Add("RequestBanner", &AdNetworkAdmob::RequestBanner)
                                                    .Add("RequestMrec", &AdNetworkAdmob::RequestMrec)
                                                    .Add("RequestInterstitial", &AdNetworkAdmob::RequestInterstitial)
                                                    .Add("RequestRewardedAd", &AdNetworkAdmob::RequestRewardedAd)
                                                    .Add("RequestAppOpenAd", &AdNetworkAdmob::RequestAppOpenAd);
    return table;
}
const engine::OperationTable::Registration kAdNetworkAdmobOperations("AdNetworkAdmob", &AdNetworkAdmobOperations);
}  // namespace

const engine::OperationTable* AdNetworkAdmob::Operations() const { return &AdNetworkAdmobOperations(); }

// OnMain copies this reference into each piece of queued work. Work queued before it is set would
// find it empty and be dropped, so this must come before any request.
void AdNetworkAdmob::Awake() { self = engine::Ref<AdNetworkAdmob>(this); }

void AdNetworkAdmob::OnDestroy() {
    // Views and ads exist only once requested, hence the test on each. Ads in the shown slots are
    // released as well as the loaded ones.
    for (auto* view : {&_bannerView, &_collapsableBannerView, &_mrecView}) {
        if (*view) (*view)->Destroy();
    }
    if (_interstitialAd) _interstitialAd->Destroy();
    if (_shownInterstitial) _shownInterstitial->Destroy();
    if (_rewardedAd) _rewardedAd->Destroy();
    if (_shownRewarded) _shownRewarded->Destroy();
    if (_appOpenAd) _appOpenAd->Destroy();
}

AdsSetting* AdNetworkAdmob::Settings() const { return KQ_Extensions::Settings(); }

void AdNetworkAdmob::OnMain(std::function<void()> work) const {
    // The reference is tested when the work runs and not when it is queued, so a callback that
    // arrives around the component's destruction does not touch a dead object. The captured `this`
    // in the callers' work relies on that test.
    admob::MobileAds::ExecuteInUpdate([alive = self, work = std::move(work)] {
        if (alive) work();
    });
}

std::string AdNetworkAdmob::PickId(AdType type, const std::vector<std::string>& list, int index) const {
    const AdsSetting* settings = Settings();
    if (!settings) return "";
    // Test mode ignores both the list and the index. An MREC asks for the banner's test unit, and
    // a format without one gives an empty id, which the request methods take as a reason to stop.
    if (settings->testAds) return KQ_Extensions::GetAdmobTestID(type == AdType::Mrec ? AdType::Banner : type).value_or("");
    // With two units configured only 0 and 1 pass. An empty list fails at index 0, so a format
    // without units logs an error and is not requested.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::Log::Error("Admob: no " + EnumName(type) + " ad unit configured at index " + std::to_string(index));
        return "";
    }
    return list[static_cast<std::size_t>(index)];
}

admob::AdSize AdNetworkAdmob::BannerSize() const {
    const AdsSetting* settings = Settings();
    const bool half = settings && settings->admobBannerSize == BannerWidth::Half;
    return admob::AdSize::AnchoredAdaptive(half ? 320 : admob::AdSize::FullWidth);
}

void AdNetworkAdmob::ReportPaid(const admob::AdValue& value, const AdmobImpressionData& impression, int seType) {
    // One paid event goes to both revenue reports, with the same value and impression data.
    RevenueManager::ReportRevenue_Admob(value, impression);
    RevenueManager::ReportRevenue_AdMob_SE(value, static_cast<SEAdType>(seType), impression);
}

// Moves on after a failed load and tells the caller whether to request again. With two units, a
// failure at 0 gives 1 and true; a failure at 1 gives 2, which is past the end, so the index
// returns to 0 and the answer is false. One round thus tries each remaining unit once and then
// stops. Test mode stops at the first failure.
bool AdNetworkAdmob::NextUnit(int& index, const std::vector<std::string>* ids) const {
    index += 1;
    const AdsSetting* settings = Settings();
    if (ids && settings && !settings->testAds && index < static_cast<int>(ids->size())) return true;
    index = 0;
    return false;
}

int AdNetworkAdmob::InterCounter() const { return engine::PlayerPrefs::GetInt(kInterCounterKey, 0); }

// ------------------------------------------------------------------ start-up

void AdNetworkAdmob::ShowConsentAndInitialize() {
    const AdsSetting* settings = Settings();
    // Without settings, or with the consent message switched off, initialization starts straight
    // away.
    if (!settings || !settings->showConsentMsg) {
        Initialize();
        return;
    }
    ump::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = settings->tagForUnderAgeOfConsent;
    request.consentDebugSettings.debugGeography = static_cast<ump::DebugGeography>(settings->debugGeography);
    // The test device is named only in test mode.
    if (settings->testAds) request.consentDebugSettings.testDeviceHashedIds = {consentTestDeviceHashedId};
    ump::ConsentInformation::Update(request, [this](std::optional<ump::FormError> error) {
        // The error is reduced to a flag and a text before the work is queued, so the queued step
        // carries plain values of its own.
        const bool failed = error.has_value();
        const std::string text = error ? error->ToString() : "";
        OnMain([this, failed, text] { OnConsentInfoUpdated(failed, text); });
    });
}

void AdNetworkAdmob::OnConsentInfoUpdated(bool failed, const std::string& error) {
    // Start-up ends here on an error: Initialize is not reached, and isInitialized stays false.
    if (failed) {
        engine::Log::Error(error);
        return;
    }
    ump::ConsentForm::LoadAndShowConsentFormIfRequired([this](std::optional<ump::FormError> formError) {
        const bool formFailed = formError.has_value();
        const std::string text = formError ? formError->ToString() : "";
        OnMain([this, formFailed, text] {
            if (formFailed) {
                engine::Log::Error(text);
                return;
            }
            // Asked after the form step has finished without an error, because the answer depends
            // on the consent gathered there.
            if (ump::ConsentInformation::CanRequestAds()) Initialize();
            KQ_Extensions::LogDebug(std::string("Debug Consent=>") +
                                    ump::ConsentStatusName(ump::ConsentInformation::GetConsentStatus()));
        });
    });
}

void AdNetworkAdmob::Initialize() {
    KQ_Extensions::LogDebug("Admob: Initializing");
    admob::MobileAds::SetRequestConfiguration({});
    // The first requests wait for the SDK's completion callback and then for OnMain, so none of
    // them is sent before initialization is done.
    admob::MobileAds::Initialize([this](const admob::InitializationStatus&) { OnMain([this] { HandleInitCompleteAction(); }); });
}

void AdNetworkAdmob::HandleInitCompleteAction() {
    // Must be set before the requests below: RequestMrec returns at once while it is false.
    isInitialized = true;
    KQ_Extensions::LogDebug("Admob: Initialized");
    RequestRewardedAd();
    const AdsSetting* settings = Settings();
    // One banner kind is requested, not both. They share _bannerIndex, _bannerImp, _bannerStatus
    // and BannerLoaded.
    if (settings && settings->useAdmobCollapsableBanner) {
        RequestCollapibleBanner();
    } else {
        RequestBanner();
    }
    // AdsRemoved holds back these three formats only; the rewarded ad and the banner are requested
    // before the test.
    if (!AdsManager::AdsRemoved) {
        RequestInterstitial();
        RequestAppOpenAd();
        RequestMrec();
    }
    // Calling an empty function object would throw, so it is tested first.
    if (AdsManager::OnAdmobInitSuccess) AdsManager::OnAdmobInitSuccess();
}

// ------------------------------------------------------------------ banner

void AdNetworkAdmob::RequestBanner() {
    KQ_Extensions::LogDebug("Admob: Creating Banner, index: " + std::to_string(_bannerIndex));
    const AdsSetting* settings = Settings();
    if (!settings) return;
    const std::string id = PickId(AdType::Banner, settings->bannerIds, _bannerIndex);
    // Checked before the old view is destroyed, so a missing id leaves the current banner as it
    // is.
    if (id.empty()) return;
    if (_bannerView) _bannerView->Destroy();
    // Recorded per request because the paid handler reads it later to say which unit earned the
    // money.
    _bannerImp = AdmobImpressionData(id, AdType::Banner);
    _bannerView = admob::BannerView::Create(id, BannerSize(), static_cast<admob::AdPosition>(settings->admobBannerPos));
    auto view = _bannerView;
    // The view owns its handlers, so they hold it weakly (a strong handle
    // would keep every replaced view alive for good).
    view->OnBannerAdLoaded.Add([this, weak = std::weak_ptr<admob::BannerView>(view)] {
        // Set at once, while the steps below wait for the main update.
        BannerLoaded = true;
        OnMain([this, weak] {
            KQ_Extensions::LogDebug("admob: Banner Ad Loaded");
            NoteState(AdType::Banner, "loaded");
            // A loaded banner starts hidden, and the manager then decides whether it should be
            // shown. The lock fails when the view was replaced and freed before this step ran, and
            // then there is nothing to hide.
            if (auto loaded = weak.lock()) loaded->Hide();
            if (AdsManager* m = Manager()) m->CheckShowBannerOnLoad();
        });
    });
    view->OnBannerAdLoadFailed.Add([this](const admob::AdError& error) {
        BannerLoaded = false;
        // Taken out as text now, since the error is only a reference for the length of this
        // callback.
        const std::string reason = error.GetResponseInfo().ToString();
        OnMain([this, reason] {
            AdServices::FailtoLoad(kNetwork, AdType::Banner, reason);
            NoteState(AdType::Banner, "failed", reason);
            _bannerIndex += 1;
            const AdsSetting* s = Settings();
            // The index has moved to the next unit for a later request. With two units, the second
            // failure makes it 2, and DestroyBanner drops the view and puts the index back to 0.
            if (!s || _bannerIndex >= static_cast<int>(s->bannerIds.size())) {
                DestroyBanner();
                _bannerStatus = false;
            }
        });
    });
    view->OnAdPaid.Add([this](const admob::AdValue& value) {
        OnMain([this, value] { ReportPaid(value, _bannerImp, static_cast<int>(SEAdType::Banner_Ads)); });
    });
    NoteState(AdType::Banner, "loading");
    // Loading starts last, after the handlers are attached, so that an early result is not missed.
    view->LoadAd({});
}

void AdNetworkAdmob::RequestCollapibleBanner() {
    KQ_Extensions::LogDebug("RequestCollapsableBanner");
    const AdsSetting* settings = Settings();
    if (!settings) return;
    const std::string id = PickId(AdType::Banner, settings->bannerIds, _bannerIndex);
    if (id.empty()) return;
    if (_collapsableBannerView) {
        // The handlers are taken off before the view is destroyed. A late event from the old view
        // could otherwise change BannerLoaded or start another request on behalf of its
        // replacement.
        _collapsableBannerView->OnBannerAdLoaded.Clear();
        _collapsableBannerView->OnAdFullScreenContentOpened.Clear();
        _collapsableBannerView->OnAdFullScreenContentClosed.Clear();
        _collapsableBannerView->OnBannerAdLoadFailed.Clear();
        _collapsableBannerView->OnAdPaid.Clear();
        _collapsableBannerView->Destroy();
    }
    _bannerImp = AdmobImpressionData(id, AdType::Banner);
    // Placed at the bottom whatever the banner position in the settings says, to match the
    // "bottom" passed in the request's extras.
    _collapsableBannerView = admob::BannerView::Create(id, BannerSize(), admob::AdPosition::Bottom);
    auto view = _collapsableBannerView;
    view->OnBannerAdLoaded.Add([this] {
        BannerLoaded = true;
        OnMain([this] {
            KQ_Extensions::LogDebug("admob: CollapsBanner Ad Loaded");
            // The view is told to show as soon as its load is requested, so a finished load means
            // that the banner is up. The plain banner gets these flags from ShowBanner instead.
            _bannerStatus = true;
            AdsManager::BannerIsVisible = true;
        });
    });
    view->OnAdFullScreenContentOpened.Add([] {});
    view->OnAdFullScreenContentClosed.Add([this] { BannerLoaded = false; });
    view->OnBannerAdLoadFailed.Add([this](const admob::AdError&) {
        BannerLoaded = false;
        OnMain([this] { RequestCollapibleBanner(); });
    });
    view->OnAdPaid.Add([this](const admob::AdValue& value) {
        OnMain([this, value] { ReportPaid(value, _bannerImp, static_cast<int>(SEAdType::Banner_Ads)); });
    });
    admob::AdRequest request;
    request.extras["collapsible"] = "bottom";
    // Each request carries a new id.
    request.extras["collapsible_request_id"] = NewUuid();
    KQ_Extensions::LogDebug("collapsible=>");
    view->LoadAd(request);
    view->Show();
}

void AdNetworkAdmob::ShowBanner() {
    KQ_Extensions::LogDebug("Admob: Show Banner Called " + BoolText(_bannerStatus));
    if (!isInitialized) {
        KQ_Extensions::LogDebug("Admob: Not Initialized");
        return;
    }
    // Nothing is shown or queued until a load has succeeded.
    if (!BannerLoaded) return;
    const AdsSetting* settings = Settings();
    // In collapsible mode a show builds a new view with a new request; the existing one is not
    // shown again.
    if (settings && settings->useAdmobCollapsableBanner) {
        RequestCollapibleBanner();
        return;
    }
    if (_bannerView) {
        KQ_Extensions::LogDebug("Admob: Showing Banner");
        // The periodic top-up and HideMrec show the banner again while it is
        // up: only a banner that comes on screen is an impression.
        const bool comesOnScreen = !_bannerStatus || _bannerOnScreen.lock() != _bannerView;
        // comesOnScreen has to be worked out before these lines, because they overwrite the status
        // and the on-screen view that it compares.
        _bannerStatus = true;
        AdsManager::BannerIsVisible = true;
        _bannerView->Show();
        // Held weakly, so it does not keep a replaced view alive. Once RequestBanner has put a new
        // view in place the two differ, and the next show counts as an impression again.
        _bannerOnScreen = _bannerView;
        NoteState(AdType::Banner, "shown");
        if (comesOnScreen) {
            AdServices::TrackAdImpressionStatus(AdImpressionStatus::Show, AdType::Banner, 0, kImpressionNetwork,
                                                "Banner", "None");
        }
    } else {
        KQ_Extensions::LogDebug("Admob: bannerView is null");
        // Tries to build a view again after two seconds.
        Invoke("RequestBanner", 2.0f);
    }
}

void AdNetworkAdmob::HideBanner() {
    if (_bannerView) _bannerView->Hide();
    // Forgetting the view makes the next ShowBanner count as a new impression.
    _bannerOnScreen.reset();
    // Tested before the status is cleared below, so hiding a banner that was not up leaves its
    // recorded state alone.
    if (_bannerStatus) NoteState(AdType::Banner, "hidden");
    AdsManager::BannerIsVisible = false;
    _bannerStatus = false;
}

void AdNetworkAdmob::DestroyBanner() {
    if (_bannerView) NoteState(AdType::Banner, "destroyed");
    if (_bannerView) _bannerView->Destroy();
    // As with the MREC: the banner on screen goes with its view, or no hide
    // could clear the flag once MAX's load displaced it.
    if (_bannerStatus) AdsManager::BannerIsVisible = false;
    // The next request starts again from the first unit.
    _bannerIndex = 0;
    _bannerView.reset();
    _bannerOnScreen.reset();
    _bannerStatus = false;
    BannerLoaded = false;
}

// Resets the same shared banner fields as DestroyBanner. _bannerOnScreen is left alone because
// only the plain banner's show sets it.
void AdNetworkAdmob::DestroyCollapibleBanner() {
    if (_collapsableBannerView) NoteState(AdType::Banner, "destroyed");
    if (_collapsableBannerView) _collapsableBannerView->Destroy();
    if (_bannerStatus) AdsManager::BannerIsVisible = false;
    _bannerIndex = 0;
    _collapsableBannerView.reset();
    _bannerStatus = false;
    BannerLoaded = false;
}

void AdNetworkAdmob::RepositionBanner() {
    const AdsSetting* settings = Settings();
    // The position is changed on a loaded view only; a view created later takes it from the
    // settings in RequestBanner.
    if (settings && BannerLoaded && _bannerView) {
        _bannerView->SetPosition(static_cast<admob::AdPosition>(settings->admobBannerPos));
    }
}

// ------------------------------------------------------------------ MREC

void AdNetworkAdmob::RequestMrec() {
    // RequestBanner has no such test, so an early call behaves differently for the two formats.
    if (!isInitialized) return;
    const AdsSetting* settings = Settings();
    if (!settings) return;
    const std::string id = PickId(AdType::Mrec, settings->mrecIds, _mrecIndex);
    if (id.empty()) return;
    if (_mrecView) _mrecView->Destroy();
    _mrecImp = AdmobImpressionData(id, AdType::Mrec);
    _mrecView = admob::BannerView::Create(id, admob::AdSize::MediumRectangle(),
                                          static_cast<admob::AdPosition>(settings->admobMrecPos));
    auto view = _mrecView;
    // Held weakly, as the banner's.
    view->OnBannerAdLoaded.Add([this, weak = std::weak_ptr<admob::BannerView>(view)] {
        OnMain([this, weak] {
            // Set inside the queued step, unlike BannerLoaded, so it changes together with the
            // recorded state.
            MrecLoaded = true;
            NoteState(AdType::Mrec, "loaded");
            // Stays off the screen until ShowMrec. The lock fails if the view is gone by then.
            if (auto loaded = weak.lock()) loaded->Hide();
        });
    });
    view->OnBannerAdLoadFailed.Add([this](const admob::AdError& error) {
        const std::string reason = error.GetResponseInfo().ToString();
        OnMain([this, reason] {
            MrecLoaded = false;
            AdServices::FailtoLoad(kNetwork, AdType::Mrec, reason);
            NoteState(AdType::Mrec, "failed", reason);
        });
    });
    view->OnAdPaid.Add([this](const admob::AdValue& value) {
        OnMain([this, value] { ReportPaid(value, _mrecImp, static_cast<int>(SEAdType::Mrec)); });
    });
    view->LoadAd({});
}

void AdNetworkAdmob::ShowMrec(const std::string& PlaceMent) {
    // A second call while the MREC is up does nothing, so one showing is tracked once. HideMrec or
    // DestroyMrec must clear _mrecStatus before it can be shown again.
    if (!isInitialized || _mrecStatus || !_mrecView) return;
    AdServices::TrackAdImpressionStatus(AdImpressionStatus::Show, AdType::Mrec, 0, kImpressionNetwork, "none", PlaceMent);
    _mrecStatus = true;
    AdsManager::MrecIsVisible = true;
    _mrecPlacement = PlaceMent;
    _mrecView->SetPlacement(PlaceMent);
    NoteState(AdType::Mrec, "shown");
    _mrecView->Show();
}

void AdNetworkAdmob::HideMrec() {
    if (_mrecView) _mrecView->Hide();
    // The status is read before it is cleared, so "hidden" is recorded only for an MREC that was
    // up.
    if (_mrecStatus) NoteState(AdType::Mrec, "hidden");
    AdsManager::MrecIsVisible = false;
    _mrecStatus = false;
}

void AdNetworkAdmob::DestroyMrec() {
    if (_mrecView) NoteState(AdType::Mrec, "destroyed");
    if (_mrecView) _mrecView->Destroy();
    // Destroying the MREC on screen takes it off the screen: otherwise, once
    // MAX's load displaced it, no hide could clear the flag (MAX's own is not
    // shown) and the next app-open close would bring an MREC back.
    if (_mrecStatus) AdsManager::MrecIsVisible = false;
    MrecLoaded = false;
    _mrecStatus = false;
    _mrecView.reset();
    _mrecIndex = 0;
}

void AdNetworkAdmob::RepositionMrec() {
    const AdsSetting* settings = Settings();
    // A view that has not loaded is left alone; it was given its position when it was created.
    if (settings && MrecLoaded && _mrecView) _mrecView->SetPosition(static_cast<admob::AdPosition>(settings->admobMrecPos));
}

// ------------------------------------------------------------------ interstitial

void AdNetworkAdmob::RequestInterstitial() {
    const AdsSetting* settings = Settings();
    if (!settings) return;
    const std::string id = PickId(AdType::Interstitial, settings->interstitialIds, _interIndex);
    // An empty id returns before the ad in hand is released, so that ad can still be shown.
    if (id.empty()) return;
    _interImp = AdmobImpressionData(id, AdType::Interstitial);
    if (_interstitialAd) {
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    NoteState(AdType::Interstitial, "loading");
    admob::InterstitialAd::Load(id, {}, [this](std::shared_ptr<admob::InterstitialAd> ad, std::optional<admob::AdError> error) {
        OnMain([this, ad, error] { OnInterstitialAdLoaded(ad, error); });
    });
}

void AdNetworkAdmob::OnInterstitialAdLoaded(std::shared_ptr<admob::InterstitialAd> ad,
                                            const std::optional<admob::AdError>& error) {
    if (!error && ad) {
        // Two requests can overlap, and then the later arrival replaces the earlier ad, which is
        // destroyed. The comparison keeps an ad delivered twice from destroying itself.
        if (_interstitialAd && _interstitialAd != ad) _interstitialAd->Destroy();
        _interstitialAd = ad;
        NoteState(AdType::Interstitial, "loaded");
        ad->OnAdFullScreenContentClosed.Add([this] {
            OnMain([this] {
                // The shown ad is released first, then the manager hears of the close, and last
                // the next load starts from the first unit. _interstitialAd is not touched here,
                // since it may already hold another ad.
                if (_shownInterstitial) _shownInterstitial->Destroy();
                _shownInterstitial.reset();
                if (AdsManager* m = Manager()) m->InterstitialDismissed();
                _interIndex = 0;
                RequestInterstitial();
            });
        });
        ad->OnAdFullScreenContentFailed.Add([this](const admob::AdError& e) {
            OnMain([this, e] { OnFullScreenPresentFailed(AdType::Interstitial, e); });
        });
        ad->OnAdPaid.Add([this](const admob::AdValue& value) {
            OnMain([this, value] { ReportPaid(value, _interImp, static_cast<int>(SEAdType::Interstitial_Ads)); });
        });
        return;
    }
    if (error) AdServices::FailtoLoad(kNetwork, AdType::Interstitial, error->ToString());
    NoteState(AdType::Interstitial, "failed", error ? error->message : "no ad");
    const AdsSetting* settings = Settings();
    // Tries the next unit at once, until NextUnit has reached the end of the list.
    if (NextUnit(_interIndex, settings ? &settings->interstitialIds : nullptr)) RequestInterstitial();
}

bool AdNetworkAdmob::HasInterstitial(bool doRequest) {
    if (!isInitialized) return false;
    // An ad that is held but cannot be shown counts as none. With doRequest set,
    // RequestInterstitial then destroys it and loads another; the answer is still false for this
    // call.
    if (_interstitialAd && _interstitialAd->CanShowAd()) return true;
    if (doRequest) RequestInterstitial();
    return false;
}

void AdNetworkAdmob::ShowInterstitial(const std::string& placement) {
    AdServices::TrackAdImpressionStatus(AdImpressionStatus::Show, AdType::Interstitial, 0, kImpressionNetwork, "none",
                                        placement);
    // An ad must be loaded before this call; HasInterstitial tells whether one is.
    ENGINE_FAIL_COND_MSG(!_interstitialAd, "Admob: no interstitial to show");
    if (_shownInterstitial) _shownInterstitial->Destroy();
    // The move empties the loaded slot, so a request made while the ad is on screen cannot destroy
    // it.
    _shownInterstitial = std::move(_interstitialAd);
    _shownInterstitial->Show(placement);
    NoteState(AdType::Interstitial, "shown");
    // The count is kept in the preferences and so runs on between sessions. Saturating addition
    // makes it stay at the largest int and not wrap to a negative number.
    const int counter = engine::SaturatingAdd<int>(InterCounter(), 1);
    engine::PlayerPrefs::SetInt(kInterCounterKey, counter);
    // Every show from the third on sends an event with the count in its name, such as
    // AdmobInterShown3.
    if (counter >= 3) AdServices::TrackEvent("AdmobInterShown" + std::to_string(counter));
}

// ------------------------------------------------------------------ rewarded

void AdNetworkAdmob::RequestRewardedAd() {
    const AdsSetting* settings = Settings();
    if (!settings) return;
    const std::string id = PickId(AdType::Rewarded, settings->rewardedIds, _rewardIndex);
    if (id.empty()) return;
    _rewardedImp = AdmobImpressionData(id, AdType::Rewarded);
    if (_rewardedAd) {
        // A discarded ad must not report a close any more: that handler would request yet another
        // ad and tell the manager that a rewarded ad had ended.
        _rewardedAd->OnAdFullScreenContentOpened.Clear();
        _rewardedAd->OnAdFullScreenContentClosed.Clear();
        _rewardedAd->OnAdPaid.Clear();
        _rewardedAd->Destroy();
        _rewardedAd.reset();
    }
    NoteState(AdType::Rewarded, "loading");
    admob::RewardedAd::Load(id, {}, [this](std::shared_ptr<admob::RewardedAd> ad, std::optional<admob::AdError> error) {
        OnMain([this, ad, error] { OnRewardedAdLoaded(ad, error); });
    });
}

void AdNetworkAdmob::OnRewardedAdLoaded(std::shared_ptr<admob::RewardedAd> ad, const std::optional<admob::AdError>& error) {
    if (!error && ad) {
        // As with interstitials, a later arrival replaces an ad that is still waiting, but never
        // itself.
        if (_rewardedAd && _rewardedAd != ad) _rewardedAd->Destroy();
        _rewardedAd = ad;
        NoteState(AdType::Rewarded, "loaded");
        ad->OnAdFullScreenContentOpened.Add([] {});
        ad->OnAdFullScreenContentClosed.Add([this] {
            OnMain([this] {
                // The closed ad is kept (until the next show): a reward it
                // reports just after its close must still reach the manager.
                _rewardIndex = 0;
                RequestRewardedAd();
                // The close passes false, and the reward callback in ShowRewardedAd passes true.
                // Both can arrive for one showing, so the manager has to combine the two calls.
                if (AdsManager* m = Manager()) m->OnRewardedAdDismissedFrom(this, false);
            });
        });
        ad->OnAdFullScreenContentFailed.Add([this](const admob::AdError& e) {
            OnMain([this, e] { OnFullScreenPresentFailed(AdType::Rewarded, e); });
        });
        ad->OnAdPaid.Add([this](const admob::AdValue& value) {
            OnMain([this, value] { ReportPaid(value, _rewardedImp, static_cast<int>(SEAdType::Rewarded_Video_Ads)); });
        });
        return;
    }
    if (error) AdServices::FailtoLoad(kNetwork, AdType::Rewarded, error->ToString());
    NoteState(AdType::Rewarded, "failed", error ? error->message : "no ad");
    const AdsSetting* settings = Settings();
    // A failure moves to the next unit without delay and stops at the end of the list.
    if (NextUnit(_rewardIndex, settings ? &settings->rewardedIds : nullptr)) RequestRewardedAd();
}

bool AdNetworkAdmob::HasRewarded(bool doRequest) {
    if (!isInitialized) return false;
    // Readiness is asked of the ad itself, as for interstitials; an ad that cannot be shown is
    // replaced only when doRequest is set.
    if (_rewardedAd && _rewardedAd->CanShowAd()) return true;
    if (doRequest) RequestRewardedAd();
    return false;
}

void AdNetworkAdmob::ShowRewardedAd(const std::string& Placement) {
    AdServices::TrackAdImpressionStatus(AdImpressionStatus::Show, AdType::Rewarded, 0, kImpressionNetwork, "none",
                                        Placement);
    ENGINE_FAIL_COND_MSG(!_rewardedAd, "Admob: no rewarded ad to show");
    // The ad of the previous showing was kept for a late reward and is let go here.
    if (_shownRewarded) _shownRewarded->Destroy();
    _shownRewarded = std::move(_rewardedAd);
    NoteState(AdType::Rewarded, "shown");
    _shownRewarded->Show(
        [this](const admob::Reward&) {
            // Only the fact that a reward was earned is passed on; its type and amount are not
            // used. The step is queued, so the manager hears of it in an update and not inside the
            // SDK's call.
            OnMain([this] {
                if (AdsManager* m = Manager()) m->OnRewardedAdDismissedFrom(this, true);
            });
        },
        Placement);
    KQ_Extensions::LogDebug("Admob : Showing RewardedAd");
}

// A full-screen ad that could not be presented: a show failure for the
// tracker, then what a close does (without a reward), so the waiting caller
// hears back and the next ad loads.
void AdNetworkAdmob::OnFullScreenPresentFailed(AdType type, const admob::AdError& error) {
    AdServices::FailtoLoad(kNetwork, type, "Show failed: " + error.ToString());
    NoteState(type, "failed", "show failed: " + error.message);
    AdsManager* m = Manager();
    // App-open ads do not come through here; their failure handler is attached in AppOpenResponse.
    if (type == AdType::Interstitial) {
        _shownInterstitial.reset();
        if (m) m->InterstitialDismissed();
        _interIndex = 0;
        RequestInterstitial();
    } else if (type == AdType::Rewarded) {
        _shownRewarded.reset();
        // The order is that of a normal close: back to the first unit, request the next ad, then
        // tell the manager with false, since nothing was earned.
        _rewardIndex = 0;
        RequestRewardedAd();
        if (m) m->OnRewardedAdDismissedFrom(this, false);
    }
}

// ------------------------------------------------------------------ app open

void AdNetworkAdmob::RequestAppOpenAd() {
    const AdsSetting* settings = Settings();
    if (!settings) return;
    const std::string id = PickId(AdType::AppOpen, settings->appOpenIds, _appOpenIndex);
    if (id.empty()) return;
    if (_appOpenAd) {
        // Taken off before the ad is destroyed, so that a late close or failure of the old ad
        // cannot start a second load or report a dismissal.
        _appOpenAd->OnAdFullScreenContentFailed.Clear();
        _appOpenAd->OnAdFullScreenContentClosed.Clear();
        _appOpenAd->OnAdPaid.Clear();
        _appOpenAd->Destroy();
        _appOpenAd.reset();
    }
    KQ_Extensions::LogDebug("Admob: Loading App open");
    // Set only once an id is known, and cleared by AppOpenResponse. ShowAppOpen reads it so as not
    // to start a second load while one is running.
    _loadingAppOpen = true;
    NoteState(AdType::AppOpen, "loading");
    _appOpenImp = AdmobImpressionData(id, AdType::AppOpen);
    admob::AppOpenAd::Load(id, {}, [this](std::shared_ptr<admob::AppOpenAd> ad, std::optional<admob::AdError> error) {
        OnMain([this, ad, error] { AppOpenResponse(ad, error); });
    });
}

void AdNetworkAdmob::AppOpenResponse(std::shared_ptr<admob::AppOpenAd> ad, const std::optional<admob::AdError>& error) {
    // Cleared before the result is examined, so both outcomes leave the next request free.
    _loadingAppOpen = false;
    if (error || !ad) {
        KQ_Extensions::LogDebug("Admob: App open Not Loaded");
        NoteState(AdType::AppOpen, "failed", error ? error->message : "no ad");
        if (error) KQ_Extensions::LogDebug("App open error is " + error->ToString());
        if (ad) KQ_Extensions::LogDebug("App open responseInfo is " + ad->GetResponseInfo().ToString());
        // The retry waits two seconds, and LoadNextAppOpen limits how often it happens in a row.
        Invoke("LoadNextAppOpen", 2.0f);
        return;
    }
    KQ_Extensions::LogDebug("Admob: App open Loaded");
    NoteState(AdType::AppOpen, "loaded");
    if (_appOpenAd && _appOpenAd != ad) _appOpenAd->Destroy();
    _appOpenAd = ad;
    // The flag follows the SDK's opened event and not the call to Show.
    ad->OnAdFullScreenContentOpened.Add([this] { OnMain([this] { _mIsShowingAppOpenAd = true; }); });
    ad->OnAdFullScreenContentFailed.Add([this](const admob::AdError& e) {
        OnMain([this, e] {
            AdServices::FailtoLoad(kNetwork, AdType::AppOpen, e.ToString());
            Invoke("LoadNextAppOpen", 2.0f);
            // Handled as a close: the banners hidden for it return and
            // ShowingAppOpen is released, or both would stay so for the run.
            _mIsShowingAppOpenAd = false;
            if (AdsManager* m = Manager()) m->AppOpenDismissed();
        });
    });
    ad->OnAdFullScreenContentClosed.Add([this] {
        OnMain([this] {
            _appOpenIndex = 0;
            // Clears the showing flag and the used ad before the next load. The manager is told
            // last, when this class is ready for another round.
            DestroyAppOpen();
            RequestAppOpenAd();
            if (AdsManager* m = Manager()) m->AppOpenDismissed();
        });
    });
    ad->OnAdPaid.Add([this](const admob::AdValue& value) {
        OnMain([this, value] { ReportPaid(value, _appOpenImp, static_cast<int>(SEAdType::Other)); });
    });
    // A success gives the next run of failures its full number of tries.
    currentAppOpenLoadingTry = 0;
    // Comes after the ad is stored and its handlers are attached, so that a show started by the
    // manager finds a complete ad.
    if (AdsManager* m = Manager()) m->CheckFirstTimeAppOpen();
}

void AdNetworkAdmob::LoadNextAppOpen() {
    _appOpenIndex += 1;
    KQ_Extensions::LogDebug("Loading Next App open : Index: " + std::to_string(_appOpenIndex));
    DestroyAppOpen();
    const AdsSetting* settings = Settings();
    // Past the last unit the index goes back to the first: with two units it runs 0, 1, 0, 1.
    // Unlike NextUnit, the end of the list does not stop the retries.
    if (!settings || _appOpenIndex >= static_cast<int>(settings->appOpenIds.size())) _appOpenIndex = 0;
    // The try counter ends the round. With a limit of 3, three more requests follow the first
    // failure, and then loading rests until a success or ShowAppOpen sets the counter to 0.
    if (currentAppOpenLoadingTry < maxAppOpenLoadingTries) {
        currentAppOpenLoadingTry += 1;
        RequestAppOpenAd();
    }
}

void AdNetworkAdmob::DestroyAppOpen() {
    KQ_Extensions::LogDebug("Admob: Destroying App open");
    // Cleared along with the ad, or ShowAppOpen would go on refusing because it takes an ad to be
    // up.
    _mIsShowingAppOpenAd = false;
    if (_appOpenAd) _appOpenAd->Destroy();
    _appOpenAd.reset();
}

// Only answers; unlike HasInterstitial and HasRewarded it has no option to request an ad.
bool AdNetworkAdmob::isAppopenLoaded() const { return isInitialized && _appOpenAd && _appOpenAd->CanShowAd(); }

void AdNetworkAdmob::ShowAppOpen(const std::string& Placement) {
    KQ_Extensions::LogDebug("Admob: Show App open Called");
    // The manager's flag is shared, so this also stops a show while the manager counts an app-open
    // ad as up. The field tested next covers this class's own ad.
    if (AdsManager::ShowingAppOpen) return;
    if (!isInitialized || _mIsShowingAppOpenAd) {
        KQ_Extensions::LogDebug("Admob: Either Not Initialized or Already Showing App open");
        return;
    }
    if (_appOpenAd) {
        KQ_Extensions::LogDebug("Admob: Showing App open");
        // Banners and MREC go before the full-screen ad is presented. AppOpenDismissed is what
        // brings them back, so both the close and the failure handler must call it.
        if (AdsManager* m = Manager()) m->HideAllBanners(true, true);
        AdServices::TrackAdImpressionStatus(AdImpressionStatus::Show, AdType::AppOpen, 0, kImpressionNetwork, "None",
                                            Placement);
        _appOpenAd->Show(Placement);
        NoteState(AdType::AppOpen, "shown");
    } else if (!_loadingAppOpen) {
        KQ_Extensions::LogDebug("Admob: App open was null");
        // Nothing is shown for this call; it starts a load with a fresh set of tries. If a load is
        // already running, the call does nothing.
        currentAppOpenLoadingTry = 0;
        RequestAppOpenAd();
    }
}

// ------------------------------------------------------------------ snapshot

bool AdNetworkAdmob::Describe(nlohmann::ordered_json& out) const {
    out["isInitialized"] = isInitialized;
    // Views and ads are reported only as present or absent.
    out["_bannerView"] = _bannerView != nullptr;
    out["_collapsableBannerView"] = _collapsableBannerView != nullptr;
    out["_mrecView"] = _mrecView != nullptr;
    out["_interstitialAd"] = _interstitialAd != nullptr;
    out["_rewardedAd"] = _rewardedAd != nullptr;
    out["_appOpenAd"] = _appOpenAd != nullptr;
    out["_shownInterstitial"] = _shownInterstitial != nullptr;
    out["_shownRewarded"] = _shownRewarded != nullptr;
    out["_bannerIndex"] = _bannerIndex;
    out["_mrecIndex"] = _mrecIndex;
    out["_interIndex"] = _interIndex;
    out["_rewardIndex"] = _rewardIndex;
    out["_appOpenIndex"] = _appOpenIndex;
    out["_mrecStatus"] = _mrecStatus;
    out["_mrecWasActive"] = _mrecWasActive;
    out["_loadingAppOpen"] = _loadingAppOpen;
    out["_bannerStatus"] = _bannerStatus;
    out["_bannerWasActive"] = _bannerWasActive;
    out["_mIsShowingAppOpenAd"] = _mIsShowingAppOpenAd;
    // The value is read out explicitly, so that the JSON receives a plain bool.
    out["BannerLoaded"] = BannerLoaded.load();
    out["MrecLoaded"] = MrecLoaded.load();
    auto imp = [](const AdmobImpressionData& d) {
        // The unit stays out of the snapshot as out of the log.
        return nlohmann::ordered_json{{"adType", EnumName(d.adType())}, {"hasUnit", !d.adUnit().empty()}};
    };
    out["_bannerImp"] = imp(_bannerImp);
    out["_mrecImp"] = imp(_mrecImp);
    out["_interImp"] = imp(_interImp);
    out["_rewardedImp"] = imp(_rewardedImp);
    out["_appOpenImp"] = imp(_appOpenImp);
    out["maxAppOpenLoadingTries"] = maxAppOpenLoadingTries;
    out["currentAppOpenLoadingTry"] = currentAppOpenLoadingTry;
    // Read from the stored preferences at the time of the snapshot, not from a field.
    out["InterCounter"] = InterCounter();
    out["isAppopenLoaded"] = isAppopenLoaded();
    out["formats"] = DescribeStates();
    return true;
}

}  // namespace monetization
