#include "content/StartupScene.h"

#include <functional>
#include <string>

#include "content/AdsBridge.h"
#include "content/AdsSettings.h"
#include "content/AnalyticsBridge.h"
#include "content/GameRegistration.h"
#include "content/ScreenLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "monetization/ads/AdsSetting.h"
#include "monetization/ads/AdNetworkAdmob.h"
#include "monetization/ads/AdNetworkAppLovin.h"
#include "monetization/ads/AdTesting.h"
#include "monetization/ads/AdTestingPanel.h"
#include "monetization/ads/AdsManager.h"
#include "platform/ads/AdSdkHost.h"
#include "monetization/tracking/EventsTracker.h"
#include "monetization/tracking/FirebaseManager.h"
#include "startup/LevelCover.h"
#include "startup/MrecLoadingScreen.h"
#include "startup/SplashManager.h"
#include "startup/SplashScreenManager.h"

namespace content {
namespace {

// Units of the phone layout (1080 x 1920), origin bottom-left, held to the
// nearer edge of a taller screen (content/ScreenLayout.h). The loading
// screen's MREC takes the middle of the screen (750 units high) and the
// banner the bottom strip: the title stays above the one, the bars between
// the two.
engine::Node* Placed(engine::Engine& e, const std::string& name, engine::Node* parent, engine::Vector2 at,
                     engine::Vector2 size) {
    engine::Node* n = e.CreateNode(name, parent);
    PlaceFromEdge(*n->AddComponent<engine::UiRect>(), at, size);
    return n;
}

engine::Image* Picture(engine::Node* n, engine::Color color) {
    auto* image = n->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// A library overlay: a screen-wide strip whose bar slides in from beyond
// the left edge of the screen.
template <class Overlay>
Overlay* LoadingOverlay(engine::Engine& e, const std::string& name, engine::Node* canvas, float y,
                        const std::string& barName) {
    engine::Node* strip = Placed(e, name, canvas, {540, y}, {1080, 12});
    strip->SetActive(false);  // authored before it wakes, like a scene object
    Picture(strip, {0.15f, 0.15f, 0.2f, 1.0f});
    engine::Node* bar = e.CreateNode(barName, strip);
    auto* rect = bar->AddComponent<engine::UiRect>();
    rect->SetStretched();
    rect->anchoredPosition = {-1080.0f, 0.0f};
    Picture(bar, {0.95f, 0.7f, 0.2f, 1.0f});
    auto* overlay = strip->AddComponent<Overlay>();
    overlay->loadingFillRT = engine::Ref<engine::UiRect>(rect);
    return overlay;
}

// The loading screen's look on `canvas`: background, title and bar (names
// prefixed with `prefix`); returns the bar's fill.
engine::Image* LoadingLook(engine::Engine& e, engine::Node* canvas, const std::string& prefix) {
    auto* background = e.CreateNode(prefix + "Background", canvas);
    background->AddComponent<engine::UiRect>()->SetStretched();
    Picture(background, {0.07f, 0.09f, 0.15f, 1.0f});
    engine::Node* title = Placed(e, prefix + "Title", canvas, {540, 1640}, {900, 160});
    auto* text = title->AddComponent<engine::Text>();
    text->text = "DRAGONBOW";
    text->fontSize = 110;
    engine::Node* bar = Placed(e, prefix + "Bar", canvas, {540, 420}, {800, 48});
    Picture(bar, {0.2f, 0.2f, 0.28f, 1.0f});
    engine::Node* fillNode = e.CreateNode(prefix + "Fill", bar);
    fillNode->AddComponent<engine::UiRect>()->SetStretched();
    engine::Image* fill = Picture(fillNode, {0.35f, 0.8f, 0.35f, 1.0f});
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    return fill;
}

void BuildSplash(engine::Engine& e) {
    engine::Node* canvas = e.CreateNode("SplashCanvas");
    auto* splashCanvas = canvas->AddComponent<engine::Canvas>();
    splashCanvas->sortingOrder = 10;
    splashCanvas->scaleFactor = CanvasScale(e);
    engine::Image* fill = LoadingLook(e, canvas, "splash");
    fill->SetFillAmount(0.0f);

    engine::Node* loader = e.CreateNode("SplashManager");
    loader->AddComponent<startup::SplashManager>()->FillImage = engine::Ref<engine::Image>(fill);

    // The library's overlays: each runs on one side of the first 3 s and
    // ends at once on the other; the switch to "GamePlay" removes a running one.
    LoadingOverlay<startup::SplashScreenManager>(e, "SplashScreenManager", canvas, 260, "splashScreenFill")
        ->GetNode().SetActive(true);
    auto* loading = LoadingOverlay<startup::MrecLoadingScreen>(e, "MrecLoadingScreen", canvas, 260, "loadingScreenFill");
    loading->showMrec = true;  // SplashManager shows "LoadingPanel" on these passes
    loading->GetNode().SetActive(true);
}

}  // namespace

void BuildLevelCover(engine::Engine& e, std::function<bool()> levelReady) {
    engine::Node* canvas = e.CreateNode("levelCover");
    auto* coverCanvas = canvas->AddComponent<engine::Canvas>();
    coverCanvas->sortingOrder = 100;  // above the menus and their raised buttons
    coverCanvas->scaleFactor = CanvasScale(e);
    LoadingLook(e, canvas, "levelCover")->SetFillAmount(1.0f);
    canvas->AddComponent<startup::LevelCover>()->ready = std::move(levelReady);
}

void BuildStartupScene(engine::Engine& e) {
    // The ads manager's node: the SDK host first (it runs the sandbox SDKs
    // each frame), the settings, both networks, the manager, the game's hook.
    engine::Node* ads = e.CreateNode("AdsManager");
    ads->AddComponent<platform::ads::AdSdkHost>();
    auto* settings = ads->AddComponent<monetization::AdsSetting>();
    AuthorAdsSetting(*settings);
    auto* admob = ads->AddComponent<monetization::AdNetworkAdmob>();
    auto* applovin = ads->AddComponent<monetization::AdNetworkAppLovin>();
    ads->AddComponent<monetization::AdsManager>(settings, admob, applovin);
    ads->AddComponent<AdsBridge>();
    // The developer's ad inspector rides along in development builds; its
    // face on screen (reached from the settings) only when the run asks for it.
    if (settings->debugLogs) ads->AddComponent<monetization::AdTesting>();
    if (settings->debugLogs && CurrentGameOptions().adTesting) ads->AddComponent<monetization::AdTestingPanel>();

    engine::Node* trackerNode = e.CreateNode("EventsTracker");
    auto* tracker = trackerNode->AddComponent<monetization::EventsTracker>();
    ConfigureEventsTracker(*tracker, *settings);
    trackerNode->AddComponent<AnalyticsBridge>();

    e.CreateNode("FirebaseManager")->AddComponent<monetization::FirebaseManager>();

    BuildSplash(e);
}

}  // namespace content
