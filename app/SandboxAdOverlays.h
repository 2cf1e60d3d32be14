#pragma once
// The sandbox ad SDKs' screen as the window draws it: the banner and the
// MREC on screen (real sizes, placed by their position names on the device
// screen, see platform/ads/AdViewGeometry.h), and the
// full-screen ad with a countdown that starts when it goes on screen and
// lasts as long as the sandbox viewer watches. The player's close ends it
// through the sandbox, as a viewer leaving the ad.
#include <optional>

#include "platform/AdOverlays.h"
#include "platform/ads/SandboxAds.h"

namespace app {

class SandboxAdOverlays : public platform::AdOverlaySource {
public:
    // The sandbox's watching viewer is rewarded 5.05 s after the ad opens and
    // leaves 0.5 s later: the close button comes between the two.
    static constexpr double kCountdownSeconds = 5.25;

    void VisibleAds(std::vector<platform::AdOverlay>& out) const override;
    void CloseAd(int id) override;

    // Where a view of `format` ("Banner" or "MREC") at `position` lies on the device screen
    // (platform::ads::AdViewGeometry).
    static engine::Rect ViewRect(const std::string& format, const std::string& position);

private:
    mutable std::optional<double> fullScreenSince;  // steady-clock seconds
    mutable platform::ads::ViewOnScreen scratch;     // the sandbox's view, read into kept strings
};

}  // namespace app
