#include "content/StartupScene.h"

#include "content/AdsSettings.h"
#include "content/AnalyticsBridge.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "monetization/ads/AdsSetting.h"
#include "monetization/ads/ServicesStartup.h"
#include "monetization/tracking/EventsTracker.h"
#include "monetization/tracking/FirebaseManager.h"

namespace content {

void BuildStartupScene(engine::Engine& e) {
    engine::Node* services = e.CreateNode("AdsManager");
    auto* settings = services->AddComponent<monetization::AdsSetting>();
    AuthorAdsSetting(*settings);
    services->AddComponent<monetization::ServicesStartup>(settings);

    engine::Node* trackerNode = e.CreateNode("EventsTracker");
    auto* tracker = trackerNode->AddComponent<monetization::EventsTracker>();
    ConfigureEventsTracker(*tracker, *settings);
    trackerNode->AddComponent<AnalyticsBridge>();

    e.CreateNode("FirebaseManager")->AddComponent<monetization::FirebaseManager>();

    e.CreateNode("Splash");
    e.Scenes().LoadScene("GamePlay");
}

}  // namespace content
