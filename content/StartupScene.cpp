#include "content/StartupScene.h"

#include "content/AdsBridge.h"
#include "content/AdsSettings.h"
#include "content/AnalyticsBridge.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "monetization/ads/AdsSetting.h"
#include "monetization/ads/AdNetworkAdmob.h"
#include "monetization/ads/AdNetworkAppLovin.h"
#include "monetization/ads/AdTesting.h"
#include "monetization/ads/AdTestingPanel.h"
#include "monetization/ads/AdsManager.h"
#include "platform/ads/AdSdkHost.h"
#include "monetization/tracking/EventsTracker.h"
#include "monetization/tracking/FirebaseManager.h"

namespace content {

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
    // The developer's ad inspector rides along in development builds.
    if (settings->debugLogs) ads->AddComponent<monetization::AdTesting>();
    if (settings->debugLogs) ads->AddComponent<monetization::AdTestingPanel>();

    engine::Node* trackerNode = e.CreateNode("EventsTracker");
    auto* tracker = trackerNode->AddComponent<monetization::EventsTracker>();
    ConfigureEventsTracker(*tracker, *settings);
    trackerNode->AddComponent<AnalyticsBridge>();

    e.CreateNode("FirebaseManager")->AddComponent<monetization::FirebaseManager>();

    e.CreateNode("Splash");
    e.Scenes().LoadScene("GamePlay");
}

}  // namespace content
