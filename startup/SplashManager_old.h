#pragma once
// The simpler, older splash: a bar that fills over `splashTime` and then a
// direct load of scene 1, with the banner shown at the bottom from 0.8 s on.
// On every pass after the first (ShowSplashImage set) it shows the loading
// picture instead of the first splash, lasts 2 s and shows the MREC
// "LoadingScreen" at the top, hidden again when it loads the game. No scene
// carries it; it is kept beside SplashManager for scenes that want it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace startup {

class SplashManager_old : public engine::Component {
public:
    static constexpr float kShowAdDelay = 0.8f;
    static constexpr float kLaterSplashSeconds = 2.0f;
    static constexpr int kGameSceneIndex = 1;
    static constexpr const char* kMrecPlacement = "LoadingScreen";

    float splashTime = 0.0f;  // authored
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Node> firstSplash;
    engine::Ref<engine::Node> loadingSplash;
    engine::Ref<engine::Node> fillbar;
    float timer = 0.0f;
    bool callOnce = false;
    inline static bool ShowSplashImage = false;

    static void ResetProcessState() { ShowSplashImage = false; }

    const char* ClassName() const override { return "SplashManager_old"; }
    const engine::OperationTable* Operations() const override;
    bool Describe(nlohmann::ordered_json& out) const override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void ShowBigBanner();
    void ShowAd();
    void LoadGameplay();

private:
    void SetFill(float share);
};

}  // namespace startup
