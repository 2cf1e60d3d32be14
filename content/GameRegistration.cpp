/*
 * Prepares an engine to run the game. RegisterGame stores the options, resets state that outlives
 * a single engine, then registers the two scenes and the snapshot hooks. Scene builders run later,
 * when their scene is loaded. BootIntoGamePlay relies on that registration, so RegisterGame must
 * come first.
 */
#include "content/GameRegistration.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "content/AdsSnapshot.h"
#include "content/AnalyticsSnapshot.h"
#include "content/GamePlayScene.h"
#include "content/StartupScene.h"
#include "game/effects/VisualEffects.h"
#include "game/feedback/FeedbackRun.h"
#include "game/feedback/FeedbackSnapshot.h"
#include "game/units/UnitSnapshot.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/ads/KQ_Extensions.h"
#include "monetization/tracking/FirebaseManager.h"
#include "platform/ads/SandboxSdks.h"
#include "platform/common/DeviceSession.h"
#include "startup/SplashManager.h"
#include "startup/SplashManager_old.h"
#include "startup/SplashScreenManager.h"
#include "platform/UrlOpener.h"

namespace content {

// An engine is one run of the app: the simulated device and the library's
// class-wide state start afresh with it.
namespace {
// One copy for the whole process, not one per engine: a later registration replaces it for every
// reader.
GameOptions gameOptions;
}  // namespace

const GameOptions& CurrentGameOptions() { return gameOptions; }

void RegisterGame(engine::Engine& eng, const GameOptions& options) {
    // Copied because the default argument is a temporary that ends with this call.
    gameOptions = options;
    platform::DeviceSession::Open(eng);
    monetization::FirebaseManager::ResetProcessState();
    monetization::KQ_Extensions::UseSettings(nullptr);
    platform::ads::ResetSandboxSdks();
    monetization::AdsManager::ResetProcessState();
    game::StartFeedbackRun();
    startup::SplashManager::ResetProcessState();
    startup::SplashManager_old::ResetProcessState();
    eng.Scenes().Register({0, "Splash", [](engine::Engine& e) { BuildStartupScene(e); }, 0.5f});
    eng.Scenes().Register({1, "GamePlay", [](engine::Engine& e) { BuildGamePlayScene(e); }, 0.5f});
    game::RegisterUnitSnapshot();
    RegisterAnalyticsSnapshot();
    RegisterAdsSnapshot();
    game::RegisterFeedbackSnapshot();
    game::VisualEffects::Clear();
    game::RegisterEffectsSnapshot();
    startup::SplashScreenManager::ConnectToAdsManager();
    platform::UrlOpener::Clear();
    platform::UrlOpener::RegisterSnapshot();
}

// Boot comes first so that scene 0 is set up before the switch; the name must match the one
// registered above.
void BootIntoGamePlay(engine::Engine& eng) {
    eng.Boot();
    eng.Scenes().LoadScene("GamePlay");
}

}  // namespace content
