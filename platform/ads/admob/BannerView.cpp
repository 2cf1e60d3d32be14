/*
 * Keeps a banner's flags under its mutex and turns them into what the sandbox's screen shows. A
 * load result, Show, Hide and SetPosition each change the state and then call UpdateScreen, which
 * works out whether the view is on screen and tells the sandbox. Sandbox calls and events run
 * after the lock is released, so a listener may call back into the view. Scheduled work holds a
 * weak pointer and so does not keep the view alive.
 */
#include "platform/ads/admob/BannerView.h"

#include "platform/ads/SandboxAds.h"

namespace platform::ads::admob {

namespace {
SdkFormat FormatOf(const AdSize& size) { return size.IsMediumRectangle() ? SdkFormat::Mrec : SdkFormat::Banner; }
}  // namespace

std::shared_ptr<BannerView> BannerView::Create(const std::string& adUnitId, AdSize size, AdPosition position) {
    return std::shared_ptr<BannerView>(new BannerView(adUnitId, size, position));
}

BannerView::BannerView(std::string id, AdSize s, AdPosition p) : adUnitId(std::move(id)), size(s), position(p) {}

// The sandbox is given the view's address, so the view is withdrawn before that address stops
// being valid.
BannerView::~BannerView() { SandboxAds::Instance().ViewHidden(this); }

void BannerView::LoadAd(const AdRequest& request) {
    {
        std::lock_guard lock(mutex);
        if (destroyed) return;
        collapsible = request.extras.count("collapsible") != 0;
    }
    auto& sandbox = SandboxAds::Instance();
    auto outcome = sandbox.RequestLoad(SdkNetwork::Admob, FormatOf(size));
    // An empty unit id turns even a fill into error 1 but keeps the latency, so the failure still
    // arrives through the scheduled delivery.
    if (adUnitId.empty()) outcome = {false, 1, "Invalid request: no ad unit", outcome.latency};
    std::weak_ptr<BannerView> weak = weak_from_this();
    sandbox.Schedule(SdkNetwork::Admob, outcome.latency, [weak, outcome] {
        auto self = weak.lock();
        if (!self) return;
        {
            std::lock_guard lock(self->mutex);
            if (self->destroyed) return;
            // A failed reload clears the flag too, so UpdateScreen then takes a showing banner off
            // the screen.
            self->loaded = outcome.filled;
        }
        self->UpdateScreen();
        if (outcome.filled) {
            self->OnBannerAdLoaded.Raise();
        } else {
            AdError error{outcome.errorCode, outcome.message};
            error.responseInfo.responseId = "sandbox-no-response";
            self->OnBannerAdLoadFailed.Raise(error);
        }
    });
}

void BannerView::Show() {
    {
        std::lock_guard lock(mutex);
        if (destroyed) return;
        visible = true;
    }
    UpdateScreen();
}

void BannerView::Hide() {
    {
        std::lock_guard lock(mutex);
        if (destroyed) return;
        visible = false;
    }
    UpdateScreen();
}

void BannerView::Destroy() {
    {
        std::lock_guard lock(mutex);
        destroyed = true;
        loaded = false;
        visible = false;
        onScreen = false;
    }
    SandboxAds::Instance().ViewHidden(this);
}

void BannerView::SetPosition(AdPosition p) {
    {
        std::lock_guard lock(mutex);
        if (destroyed) return;
        position = p;
    }
    UpdateScreen();
}

void BannerView::SetPlacement(const std::string& p) {
    // Only stores the label; the sandbox gets it at the next UpdateScreen that finds the view on
    // screen.
    std::lock_guard lock(mutex);
    placement = p;
}

// Brings the sandbox's screen in line with the view; a view that comes on
// screen earns one paid event (delivered on the SDK's thread).
void BannerView::UpdateScreen() {
    bool cameOn = false;
    bool nowOn = false;
    std::string where;
    std::string label;
    {
        std::lock_guard lock(mutex);
        nowOn = loaded && visible && !destroyed;
        // True only on the change from off to on. Loading and then Show gives true; SetPosition
        // while showing gives false, so no second paid event; Hide and then Show gives true again.
        cameOn = nowOn && !onScreen;
        onScreen = nowOn;
        where = PositionName(position);
        label = placement;
    }
    auto& sandbox = SandboxAds::Instance();
    if (!nowOn) {
        sandbox.ViewHidden(this);
        return;
    }
    // Also called when the view was already on screen, which is how a new position reaches the
    // sandbox.
    sandbox.ViewShown(SdkNetwork::Admob, FormatOf(size), label, where, this);
    if (!cameOn) return;
    const AdValue value{sandbox.AdmobPaidMicros(), "USD"};
    std::weak_ptr<BannerView> weak = weak_from_this();
    sandbox.Schedule(SdkNetwork::Admob, 0.0, [weak, value] {
        auto self = weak.lock();
        if (self && !self->IsDestroyed()) self->OnAdPaid.Raise(value);
    });
}

bool BannerView::IsLoaded() const {
    std::lock_guard lock(mutex);
    return loaded;
}
bool BannerView::IsVisible() const {
    std::lock_guard lock(mutex);
    return visible;
}
bool BannerView::IsDestroyed() const {
    std::lock_guard lock(mutex);
    return destroyed;
}
bool BannerView::IsCollapsible() const {
    std::lock_guard lock(mutex);
    return collapsible;
}
AdPosition BannerView::Position() const {
    std::lock_guard lock(mutex);
    return position;
}

}  // namespace platform::ads::admob
