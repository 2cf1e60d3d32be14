#pragma once
// Scene 0's loader: it loads "GamePlay" in the background behind a progress
// bar and lets the switch happen once the load holds at 0.9 and the minimum
// time has passed.
//
// First pass of a run (NotAsASplash clear): the splash proper, 6 s at least,
// released early as soon as an app-open ad is ready; at the release the
// app-open ad "SplashEnd" is shown and NotAsASplash is set for the rest of
// the run. Every later pass (after each level): a 2-s loading screen with
// the MREC "LoadingPanel" from the start, hidden at the switch.
//
// The first pass also ends when the ads manager has already put the app-open
// ad on screen itself (its start-up offer, on later runs of an install): the
// ad was ready, and the player must not wait out the 6 s behind it.
//
// The bar shows the time share (time on this screen / minimum time), so it
// stands still once the time has run out even while the load is slower.
// Time on this screen is counted on the unscaled clock: a level that ends
// while the game clock is held (time scale 0) must not leave the player on
// a loading screen that never fills. A load that cannot start (no such
// scene) is logged and the screen stays; a screen left before its switch
// (the scene torn down under it) hides the MREC it showed.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"

namespace startup {

class SplashManager : public engine::Component {
public:
    static constexpr float kSplashSeconds = 6.0f;
    static constexpr float kLoadingSeconds = 2.0f;
    static constexpr float kActivationProgress = 0.9f;
    static constexpr const char* kGameScene = "GamePlay";
    static constexpr const char* kMrecPlacement = "LoadingPanel";

    float loadingTime = kSplashSeconds;
    float timeDifference = 0.0f;
    engine::Ref<engine::Image> FillImage;
    bool sceneLoaded = false;
    std::shared_ptr<engine::AsyncOperation> _asyncScene;
    // Cleared when the application starts; set once the first pass has
    // released the game scene.
    inline static bool NotAsASplash = false;

    // A new run of the app: the next pass is a splash again.
    static void ResetProcessState() { NotAsASplash = false; }

    const char* ClassName() const override { return "SplashManager"; }
    bool Describe(nlohmann::ordered_json& out) const override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Routine LoadSceneAsync(std::string sceneName);

private:
    static bool AppOpenTakenAtStart();
    void SetFill(float share);
    void HideMrec();
    bool mrecShown = false;  // this pass showed the loading MREC and has not hidden it yet
};

}  // namespace startup
