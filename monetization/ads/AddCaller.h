#pragma once
// Shows an MREC (at the top or the bottom), or hides the banner, while its
// node is enabled; disabling undoes what enabling did.
#include <string>

#include "engine/core/Component.h"

namespace monetization {

class AddCaller : public engine::Component {
public:
    std::string bigBannerPlacement;
    bool showBigBanner = false;
    bool hideBanner = false;
    bool bigBannerOnTop = false;

    const char* ClassName() const override { return "AddCaller"; }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace monetization
