#pragma once
// What AdButton and RewardedAdButton share: the ad icon of a button whose
// action needs a rewarded ad shows its own image while a rewarded ad is
// available and a spinning loading image while none is. The spin is a fixed
// angle per frame (not per second), counter-clockwise unless authored
// clockwise. The availability test itself differs between the two buttons.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace monetization {

class AdIconButton : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::Image> adIconImage;
    bool useSameColor = false;
    engine::Color loadingIconColor = engine::Color::White();
    bool clockWiseLoadingIconRotation = false;
    float recheckingTime = 1.0f;
    float loadingAdRotationAngle = 10.0f;

    // Recorded at start.
    engine::Ref<engine::Button> _myButton;
    std::string _myDefaultAdIconSprite;
    std::string _loadingAdIconSprite;
    engine::Color _myDefaultAdIconColor = engine::Color::White();
    float _recheckingTimer = 0.0f;
    engine::Quaternion _adIconDefaultRotation;
    engine::Ref<engine::Node> _adIconRT;
    bool _adAvailable = false;

protected:
    // Start steps 1 to 5: the button, the defaults, the timer, the loading
    // image from the manager's settings (when there is a manager) and the
    // icon's node.
    void RecordDefaults();
    // Start step 7 and 8: colour and spin direction, the button's colours.
    void FinishStart();
    // Step 3 of the availability check.
    void ApplyIcon();
    // The per-frame work once checking.
    void Tick();
    virtual void CheckAvailability() = 0;

private:
    // The rotation of one frame's spin, for the angle it was made from.
    const engine::Quaternion& SpinStep();
    bool spinKnown = false;
    float spinAngle = 0.0f;
    engine::Quaternion spinStep;
};

}  // namespace monetization
