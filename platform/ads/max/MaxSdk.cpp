/*
 * Simulates the MAX ad SDK in process: the state of each ad unit lives in one mutex-guarded State,
 * while fill, timing and presentation come from SandboxAds. A view must be created before it is
 * loaded, and UpdateScreen puts it on screen once it is both loaded and visible. Full-screen ads
 * need no creation: a load makes the entry, a filled load makes it ready, and a show uses it up.
 * Load results arrive in lambdas given to SandboxAds::Schedule, which change the state under the
 * lock, release it and only then raise the MaxSdkCallbacks events, so a handler can call back into
 * MaxSdk.
 */
#include "platform/ads/max/MaxSdk.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "platform/ads/AdViewGeometry.h"
#include "platform/ads/SandboxAds.h"

namespace platform::ads::max {

// Unlike the other callback lists, this one is not declared inline in the header, so it needs this
// single definition.
SdkEvent<const SdkConfiguration&> MaxSdkCallbacks::OnSdkInitializedEvent;

namespace {
// Error code reported when a full-screen ad is shown without a ready ad behind it.
constexpr int kNotReady = -24;
const char* kNetworkName = "AppLovin";

// A view is wanted on screen when loaded and visible are both true; onScreen remembers the last
// answer, so that UpdateScreen can tell a change from a repeat. A reload sets loading but leaves
// loaded alone, so a view already showing stays up while its replacement is fetched.
struct View {
    bool loaded = false;
    bool loading = false;
    bool visible = false;
    bool onScreen = false;
    std::string position;
    Color background{1, 1, 1, 1};
};

// Loading and ready are never both true: a load is refused while either is set, and its result
// clears loading as it sets ready.
struct FullAd {
    bool loading = false;
    bool ready = false;
};

struct State {
    // Guards the rest of the struct. It is not recursive, so UpdateScreen and the event lists must
    // be called only after it has been released.
    std::mutex mutex;
    std::string sdkKey;
    std::vector<std::string> testDevices;
    bool initialized = false;
    bool initializing = false;
    std::map<std::string, View> views;    // key: format name + ":" + unit
    std::map<std::string, FullAd> ads;    // key: format name + ":" + unit
};

// The function-local static is built on first use, and C++ makes that construction thread-safe, so
// calls from other static initialisers or from a worker thread find a complete object.
State& S() {
    static State state;
    return state;
}

// With the format in the key, one unit identifier can name a banner and an MREC at the same time
// without their state mixing.
std::string Key(SdkFormat format, const std::string& unit) { return std::string(FormatName(format)) + ":" + unit; }

// Text for AdInfo::AdFormat only; keys and log lines use FormatName instead, so changing a label
// here does not affect lookups.
const char* FormatLabel(SdkFormat format) {
    switch (format) {
        case SdkFormat::Banner: return "BANNER";
        case SdkFormat::Mrec: return "MREC";
        case SdkFormat::Interstitial: return "INTER";
        case SdkFormat::Rewarded: return "REWARDED";
        case SdkFormat::AppOpen: return "APPOPEN";
    }
    return "?";
}

// The braces fill AdInfo by position, so the order here must follow the order of its fields.
// Revenue is asked from the sandbox on each call.
AdInfo Info(SdkFormat format, const std::string& unit, const std::string& placement = "") {
    return {unit, FormatLabel(format), kNetworkName, placement, SandboxAds::Instance().MaxPaidDollars()};
}

// Banner and MREC events by format.
void RaiseViewLoaded(SdkFormat f, const std::string& unit, const AdInfo& info) {
    (f == SdkFormat::Banner ? MaxSdkCallbacks::Banner::OnAdLoadedEvent : MaxSdkCallbacks::MRec::OnAdLoadedEvent)
        .Raise(unit, info);
}
// As with the loaded event, any format other than Banner goes to the MRec lists, so only the two
// view formats may be passed in.
void RaiseViewFailed(SdkFormat f, const std::string& unit, const ErrorInfo& error) {
    (f == SdkFormat::Banner ? MaxSdkCallbacks::Banner::OnAdLoadFailedEvent : MaxSdkCallbacks::MRec::OnAdLoadFailedEvent)
        .Raise(unit, error);
}
void RaiseViewPaid(SdkFormat f, const std::string& unit, const AdInfo& info) {
    (f == SdkFormat::Banner ? MaxSdkCallbacks::Banner::OnAdRevenuePaidEvent : MaxSdkCallbacks::MRec::OnAdRevenuePaidEvent)
        .Raise(unit, info);
}

// Brings the sandbox's screen in line with a view; a view that comes on
// screen earns one revenue event.
void UpdateScreen(SdkFormat format, const std::string& unit) {
    // These copies are taken under the lock and used after it is released, when the map entry may
    // already have been changed or erased by another thread.
    bool nowOn = false;
    bool cameOn = false;
    std::string position;
    const void* identity = nullptr;
    {
        std::lock_guard lock(S().mutex);
        auto it = S().views.find(Key(format, unit));
        if (it == S().views.end()) return;
        View& v = it->second;
        nowOn = v.loaded && v.visible;
        // Must be worked out before onScreen is overwritten on the next line. For example, Create,
        // Show, Load gives nowOn false at Show and true when the load fills, so revenue is paid
        // once; a later Hide and Show makes cameOn true again and pays a second time.
        cameOn = nowOn && !v.onScreen;
        v.onScreen = nowOn;
        position = v.position;
        // The address of the map's value serves as the view's identity. std::map never moves its
        // nodes, so it stays the same until the entry is erased, even when other units are added.
        identity = &it->second;
    }
    auto& sandbox = SandboxAds::Instance();
    if (!nowOn) {
        sandbox.ViewHidden(identity);
        return;
    }
    // Also reached when the view was already on screen, which is how a move passes its new
    // position to the sandbox without earning revenue again.
    sandbox.ViewShown(SdkNetwork::Max, format, "", position, identity);
    if (cameOn) {
        sandbox.Schedule(SdkNetwork::Max, 0.0, [format, unit] { RaiseViewPaid(format, unit, Info(format, unit)); });
    }
}

void CreateView(SdkFormat format, const std::string& unit, std::string position) {
    {
        std::lock_guard lock(S().mutex);
        View& v = S().views[Key(format, unit)];
        // Creating an existing unit again resets it to unloaded, hidden and white, but it keeps
        // its map node and therefore its identity.
        v = View{};
        v.position = std::move(position);
    }
}

void LoadView(SdkFormat format, const std::string& unit) {
    {
        std::lock_guard lock(S().mutex);
        auto it = S().views.find(Key(format, unit));
        // Unlike LoadFull, a load does not create the entry: without CreateView there would be no
        // position to show the view at.
        if (it == S().views.end()) {
            engine::Log::Warning(std::string("MAX: load of a ") + FormatName(format) + " view that was never created");
            return;
        }
        // One request at a time per view; repeated calls are dropped without an event. A view that
        // is already loaded may be loaded again, which acts as a refresh.
        if (it->second.loading) return;
        it->second.loading = true;
    }
    auto& sandbox = SandboxAds::Instance();
    const auto outcome = sandbox.RequestLoad(SdkNetwork::Max, format);
    // The lambda captures the format and unit by value and looks the view up again, because a
    // reference to the entry could dangle by the time the latency has passed.
    sandbox.Schedule(SdkNetwork::Max, outcome.latency, [format, unit, outcome] {
        {
            std::lock_guard lock(S().mutex);
            auto it = S().views.find(Key(format, unit));
            if (it == S().views.end()) return;  // destroyed meanwhile
            it->second.loading = false;
            // A refresh that does not fill overwrites loaded with false, so UpdateScreen below
            // takes a view that was showing off the screen.
            it->second.loaded = outcome.filled;
        }
        UpdateScreen(format, unit);
        if (outcome.filled) {
            RaiseViewLoaded(format, unit, Info(format, unit));
        } else {
            RaiseViewFailed(format, unit, ErrorInfo{outcome.errorCode, outcome.message});
        }
    });
}

void SetViewVisible(SdkFormat format, const std::string& unit, bool visible) {
    {
        std::lock_guard lock(S().mutex);
        auto it = S().views.find(Key(format, unit));
        if (it == S().views.end()) return;
        // Stored even when nothing is loaded yet; the load's completion calls UpdateScreen, which
        // then finds visible set and brings the view up.
        it->second.visible = visible;
    }
    UpdateScreen(format, unit);
}

void DestroyView(SdkFormat format, const std::string& unit) {
    const void* identity = nullptr;
    {
        std::lock_guard lock(S().mutex);
        auto it = S().views.find(Key(format, unit));
        if (it == S().views.end()) return;
        identity = &it->second;
        // The sandbox has to drop the identity before the erase, since a later view could be given
        // the same address. This runs with the mutex held, so ViewHidden must not call back into
        // MaxSdk.
        SandboxAds::Instance().ViewHidden(identity);
        S().views.erase(it);
    }
}

void MoveView(SdkFormat format, const std::string& unit, std::string position) {
    {
        std::lock_guard lock(S().mutex);
        auto it = S().views.find(Key(format, unit));
        if (it == S().views.end()) return;
        it->second.position = std::move(position);
    }
    UpdateScreen(format, unit);
}

// ----- full-screen ads
template <class Events>
void LoadFull(SdkFormat format, const std::string& unit) {
    if (unit.empty()) return;
    {
        std::lock_guard lock(S().mutex);
        FullAd& ad = S().ads[Key(format, unit)];
        // A ready ad blocks a new load until ShowFull uses it up. The ignored call raises no
        // event, so a caller must not wait for one.
        if (ad.loading || ad.ready) return;
        ad.loading = true;
    }
    auto& sandbox = SandboxAds::Instance();
    const auto outcome = sandbox.RequestLoad(SdkNetwork::Max, format);
    sandbox.Schedule(SdkNetwork::Max, outcome.latency, [format, unit, outcome] {
        {
            std::lock_guard lock(S().mutex);
            FullAd& ad = S().ads[Key(format, unit)];
            ad.loading = false;
            // Set before the events below are raised, so a handler of the loaded event that asks
            // IsReady gets true and can show the ad at once.
            ad.ready = outcome.filled;
        }
        if (outcome.filled) {
            Events::OnAdLoadedEvent.Raise(unit, Info(format, unit));
        } else {
            Events::OnAdLoadFailedEvent.Raise(unit, ErrorInfo{outcome.errorCode, outcome.message});
        }
    });
}

// Uses find rather than operator[], so asking about an unknown unit gives false and adds no entry.
bool IsReady(SdkFormat format, const std::string& unit) {
    std::lock_guard lock(S().mutex);
    auto it = S().ads.find(Key(format, unit));
    return it != S().ads.end() && it->second.ready;
}

// Uses up the ready ad and hands the sandbox a set of callbacks that forward each stage of the
// presentation to the Events lists. If nothing is ready, the caller hears of it through a delayed
// display-failed event, not a return value.
template <class Events>
void ShowFull(SdkFormat format, const std::string& unit, const std::string& placement) {
    auto& sandbox = SandboxAds::Instance();
    bool ready = false;
    {
        std::lock_guard lock(S().mutex);
        auto it = S().ads.find(Key(format, unit));
        if (it != S().ads.end() && it->second.ready) {
            ready = true;
            // Cleared under the same lock as the test, so of two simultaneous shows only one gets
            // the ad. It also lets the next load start while this ad is still being presented.
            it->second.ready = false;
        }
    }
    // Built once and copied into the callbacks, so the events of one presentation carry the same
    // placement and revenue.
    const AdInfo info = Info(format, unit, placement);
    if (!ready) {
        sandbox.Schedule(SdkNetwork::Max, 0.1, [unit, info] {
            Events::OnAdDisplayFailedEvent.Raise(unit, ErrorInfo{kNotReady, "Ad not ready"}, info);
        });
        return;
    }
    PresentationEvents events;
    // The displayed event comes before the revenue event, so a listener knows of the presentation
    // before it is paid for.
    events.opened = [unit, info] {
        Events::OnAdDisplayedEvent.Raise(unit, info);
        Events::OnAdRevenuePaidEvent.Raise(unit, info);
    };
    events.rewarded = [unit, info] { Events::OnAdReceivedRewardEvent.Raise(unit, Reward{}, info); };
    events.closed = [unit, info] { Events::OnAdHiddenEvent.Raise(unit, info); };
    events.failed = [unit, info](int code, const std::string& message) {
        Events::OnAdDisplayFailedEvent.Raise(unit, ErrorInfo{code, message}, info);
    };
    sandbox.Present(SdkNetwork::Max, format, placement, std::move(events));
}

// Gives a free position the same text form as a named one, with one decimal: 12.34 and 560 become
// "12.3,560.0".
std::string PointText(float x, float y) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f,%.1f", x, y);
    return text;
}
}  // namespace

const char* PositionName(AdViewPosition position) {
    switch (position) {
        case AdViewPosition::TopLeft: return "TopLeft";
        case AdViewPosition::TopCenter: return "TopCenter";
        case AdViewPosition::TopRight: return "TopRight";
        case AdViewPosition::Centered: return "Centered";
        case AdViewPosition::CenterLeft: return "CenterLeft";
        case AdViewPosition::CenterRight: return "CenterRight";
        case AdViewPosition::BottomLeft: return "BottomLeft";
        case AdViewPosition::BottomCenter: return "BottomCenter";
        case AdViewPosition::BottomRight: return "BottomRight";
    }
    // Reached only by a value cast from outside the enumeration.
    return "?";
}

void MaxSdk::SetSdkKey(const std::string& sdkKey) {
    std::lock_guard lock(S().mutex);
    S().sdkKey = sdkKey;
}

void MaxSdk::SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) {
    std::lock_guard lock(S().mutex);
    S().testDevices = ids;
}

void MaxSdk::InitializeSdk() {
    {
        std::lock_guard lock(S().mutex);
        // Testing both flags makes repeated calls harmless: a second call neither schedules
        // another completion nor raises the event again.
        if (S().initialized || S().initializing) return;
        // The key must be set before this call. Returning before initializing is set lets the
        // caller set a key and try again.
        if (S().sdkKey.empty()) {
            engine::Log::Warning("MAX: no SDK key set; the SDK does not start");
            return;
        }
        S().initializing = true;
    }
    auto& sandbox = SandboxAds::Instance();
    const auto latency = sandbox.InitLatency(SdkNetwork::Max);
    // With no latency given, no completion is scheduled: initializing stays set, the event is not
    // raised, and further calls return early until ResetSandbox.
    if (!latency) return;
    sandbox.Schedule(SdkNetwork::Max, *latency, [] {
        {
            std::lock_guard lock(S().mutex);
            // Set before the event is raised, so a handler already sees IsInitialized return true.
            S().initialized = true;
            S().initializing = false;
        }
        MaxSdkCallbacks::OnSdkInitializedEvent.Raise(SdkConfiguration{});
    });
}

bool MaxSdk::IsInitialized() {
    std::lock_guard lock(S().mutex);
    return S().initialized;
}

float MaxSdk::GetScreenDensity() {
    int w = 0, h = 0;
    AdViewGeometry::ScreenSize(w, h);
    // Density is worked out from the width alone; the height is fetched because ScreenSize fills
    // in both.
    return AdViewGeometry::Density(w);
}

void MaxSdk::CreateBanner(const std::string& unit, BannerPosition position) {
    CreateView(SdkFormat::Banner, unit, PositionName(position));
}
void MaxSdk::LoadBanner(const std::string& unit) { LoadView(SdkFormat::Banner, unit); }
void MaxSdk::ShowBanner(const std::string& unit) { SetViewVisible(SdkFormat::Banner, unit, true); }
void MaxSdk::HideBanner(const std::string& unit) { SetViewVisible(SdkFormat::Banner, unit, false); }
void MaxSdk::DestroyBanner(const std::string& unit) { DestroyView(SdkFormat::Banner, unit); }
void MaxSdk::SetBannerBackgroundColor(const std::string& unit, Color color) {
    std::lock_guard lock(S().mutex);
    auto it = S().views.find(Key(SdkFormat::Banner, unit));
    if (it != S().views.end()) it->second.background = color;
}
void MaxSdk::UpdateBannerPosition(const std::string& unit, BannerPosition position) {
    MoveView(SdkFormat::Banner, unit, PositionName(position));
}

void MaxSdk::CreateMRec(const std::string& unit, AdViewPosition position) {
    CreateView(SdkFormat::Mrec, unit, PositionName(position));
}
// The position text is a coordinate pair here and a PositionName in the other overload, so readers
// of ViewPosition must expect either form.
void MaxSdk::CreateMRec(const std::string& unit, float x, float y) { CreateView(SdkFormat::Mrec, unit, PointText(x, y)); }
void MaxSdk::LoadMRec(const std::string& unit) { LoadView(SdkFormat::Mrec, unit); }
void MaxSdk::ShowMRec(const std::string& unit) { SetViewVisible(SdkFormat::Mrec, unit, true); }
void MaxSdk::HideMRec(const std::string& unit) { SetViewVisible(SdkFormat::Mrec, unit, false); }
void MaxSdk::DestroyMRec(const std::string& unit) { DestroyView(SdkFormat::Mrec, unit); }
void MaxSdk::UpdateMRecPosition(const std::string& unit, AdViewPosition position) {
    MoveView(SdkFormat::Mrec, unit, PositionName(position));
}

void MaxSdk::LoadInterstitial(const std::string& unit) {
    LoadFull<MaxSdkCallbacks::Interstitial>(SdkFormat::Interstitial, unit);
}
bool MaxSdk::IsInterstitialReady(const std::string& unit) { return IsReady(SdkFormat::Interstitial, unit); }
void MaxSdk::ShowInterstitial(const std::string& unit, const std::string& placement) {
    ShowFull<MaxSdkCallbacks::Interstitial>(SdkFormat::Interstitial, unit, placement);
}
void MaxSdk::LoadRewardedAd(const std::string& unit) { LoadFull<MaxSdkCallbacks::Rewarded>(SdkFormat::Rewarded, unit); }
bool MaxSdk::IsRewardedAdReady(const std::string& unit) { return IsReady(SdkFormat::Rewarded, unit); }
void MaxSdk::ShowRewardedAd(const std::string& unit, const std::string& placement) {
    ShowFull<MaxSdkCallbacks::Rewarded>(SdkFormat::Rewarded, unit, placement);
}
void MaxSdk::LoadAppOpenAd(const std::string& unit) { LoadFull<MaxSdkCallbacks::AppOpen>(SdkFormat::AppOpen, unit); }
bool MaxSdk::IsAppOpenAdReady(const std::string& unit) { return IsReady(SdkFormat::AppOpen, unit); }
void MaxSdk::ShowAppOpenAd(const std::string& unit, const std::string& placement) {
    ShowFull<MaxSdkCallbacks::AppOpen>(SdkFormat::AppOpen, unit, placement);
}

bool MaxSdk::HasSdkKey() {
    std::lock_guard lock(S().mutex);
    return !S().sdkKey.empty();
}

std::vector<std::string> MaxSdk::TestDeviceAdvertisingIdentifiers() {
    std::lock_guard lock(S().mutex);
    return S().testDevices;
}

bool MaxSdk::BannerCreated(const std::string& unit) {
    std::lock_guard lock(S().mutex);
    return S().views.count(Key(SdkFormat::Banner, unit)) != 0;
}

bool MaxSdk::MRecCreated(const std::string& unit) {
    std::lock_guard lock(S().mutex);
    return S().views.count(Key(SdkFormat::Mrec, unit)) != 0;
}

Color MaxSdk::BannerBackgroundColor(const std::string& unit) {
    std::lock_guard lock(S().mutex);
    auto it = S().views.find(Key(SdkFormat::Banner, unit));
    // An unknown unit gives Color{}, with all components 0, while a created banner whose colour
    // was never set gives opaque white.
    return it == S().views.end() ? Color{} : it->second.background;
}

std::string MaxSdk::ViewPosition(const std::string& unit) {
    std::lock_guard lock(S().mutex);
    // Banners are searched first, so a unit that exists in both formats reports its banner's
    // position.
    for (SdkFormat f : {SdkFormat::Banner, SdkFormat::Mrec}) {
        auto it = S().views.find(Key(f, unit));
        if (it != S().views.end()) return it->second.position;
    }
    return "";
}

void MaxSdk::ResetSandbox() {
    {
        std::lock_guard lock(S().mutex);
        // Has to come before views.clear(), while the addresses that serve as identities still
        // belong to live entries.
        for (auto& [key, view] : S().views) SandboxAds::Instance().ViewHidden(&view);
        S().sdkKey.clear();
        S().testDevices.clear();
        S().initialized = false;
        S().initializing = false;
        S().views.clear();
        S().ads.clear();
    }
    MaxSdkCallbacks::OnSdkInitializedEvent.Clear();
    // These four lists share one SdkEvent type and can go through a single pointer array; the
    // load-failed lists carry ErrorInfo and are cleared separately.
    for (auto* e : {&MaxSdkCallbacks::Banner::OnAdLoadedEvent, &MaxSdkCallbacks::MRec::OnAdLoadedEvent,
                    &MaxSdkCallbacks::Banner::OnAdRevenuePaidEvent, &MaxSdkCallbacks::MRec::OnAdRevenuePaidEvent}) {
        e->Clear();
    }
    MaxSdkCallbacks::Banner::OnAdLoadFailedEvent.Clear();
    MaxSdkCallbacks::MRec::OnAdLoadFailedEvent.Clear();
    // The argument is an empty object passed only for its type, from which the static lists are
    // reached.
    auto clearFull = [](auto tag) {
        using E = decltype(tag);
        E::OnAdLoadedEvent.Clear();
        E::OnAdLoadFailedEvent.Clear();
        E::OnAdDisplayedEvent.Clear();
        E::OnAdDisplayFailedEvent.Clear();
        E::OnAdHiddenEvent.Clear();
        E::OnAdRevenuePaidEvent.Clear();
        E::OnAdReceivedRewardEvent.Clear();
    };
    clearFull(MaxSdkCallbacks::Interstitial{});
    clearFull(MaxSdkCallbacks::Rewarded{});
    clearFull(MaxSdkCallbacks::AppOpen{});
}

}  // namespace platform::ads::max
