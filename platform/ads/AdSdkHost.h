#pragma once
// Runs the sandbox ad SDKs inside the engine: hands the AdMob SDK's
// execute-in-update callbacks to the engine's main-thread queue and, every
// frame, delivers what the SDKs have due on the unscaled clock (the SDKs run
// whatever the game's time scale), with the device's reachability.
// One host sits beside the ads manager; it owns no SDK state.
#include "engine/core/Component.h"

namespace platform::ads {

class AdSdkHost : public engine::Component {
public:
    const char* ClassName() const override { return "AdSdkHost"; }
    void Awake() override;
    void Update() override;
};

}  // namespace platform::ads
