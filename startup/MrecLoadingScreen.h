#pragma once
// The loading overlay of later scene loads: it draws on top and fills its
// bar while the scene shows an MREC (when `showMrec` is set the overlay is in
// charge of hiding it), then raises `onLoadingScreenEnded`, hides the MREC
// it was in charge of, and destroys itself. On a first-time load it ends at
// once (raising the event only when `invokeScreenEndFirstTime` is set). It
// never requests the MREC itself and has no quick finish.
#include "monetization/ads/AdsManager.h"
#include "startup/LoadingOverlay.h"

namespace startup {

class MrecLoadingScreen : public LoadingOverlayKind<MrecLoadingScreen> {
public:
    bool invokeScreenEndFirstTime = false;
    bool showMrec = false;
    bool _mrecShown = false;
    monetization::AdsEvent onLoadingScreenEnded;

    const char* ClassName() const override { return "MrecLoadingScreen"; }
    bool Describe(nlohmann::ordered_json& out) const override;
    void Start() override;

protected:
    void End() override;
};

}  // namespace startup
