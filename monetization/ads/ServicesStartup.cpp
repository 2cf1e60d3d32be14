/*
 * Prepares the ads settings and starts the analytics services in a fixed order. Awake claims the
 * single Instance and registers the remote-value receiver before Start launches the routine that
 * initialises Firebase, so the receiver is in place first.
 */
#include "monetization/ads/ServicesStartup.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "monetization/ads/AdsSetting.h"
#include "monetization/ads/KQ_Extensions.h"
#include "monetization/tracking/EventsTracker.h"
#include "monetization/tracking/FirebaseManager.h"

namespace monetization {

engine::Ref<ServicesStartup> ServicesStartup::Instance;

ServicesStartup::ServicesStartup(AdsSetting* settings) : adsSettings(settings) {}

void ServicesStartup::Awake() {
    if (Instance) {
        engine::Engine::Current().Destroy(&GetNode());
        return;
    }
    Instance = engine::Ref<ServicesStartup>(this);
    if (GetNode().Parent()) GetNode().SetParent(nullptr);
    GetNode().DontDestroyOnLoad();
    if (!adsSettings) {
        engine::Log::Error("Ads Settings Reference not Found");
        return;
    }
    adsSettings->ApplyGapMinimum();
    KQ_Extensions::UseSettings(adsSettings.Get());
    // The callback holds its own reference to the settings rather than this component, and tests
    // it before use.
    engine::Ref<AdsSetting> settings = adsSettings;
    FirebaseManager::SetRemoteConfigReceiver([settings] {
        if (settings) settings->ApplyRemoteOverrides();
    });
}

void ServicesStartup::Start() {
    // A duplicate may still reach Start before its node is gone; it must not run a second
    // start-up.
    if (Instance.Get() != this) return;
    StartRoutine(StartupRoutine());
}

void ServicesStartup::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

engine::Routine ServicesStartup::StartupRoutine() {
    // Rounds down to whole gigabytes: 1.9 counts as 1 and passes, 0.9 as 0 and stops.
    const int ramSize = static_cast<int>(std::floor(KQ_Extensions::RamSize()));
    state = "waiting for internet";
    while (ramSize >= 1 && !KQ_Extensions::InternetAvailable()) {
        KQ_Extensions::LogDebug("No Internet Re-Running Initialization");
        co_await engine::WaitForSecondsRealtime{2.0f};
    }
    if (ramSize < 1) {
        state = "stopped: memory";
        co_return;
    }
    state = "starting";
    FirebaseManager::Initialize();
    co_await engine::WaitForSecondsRealtime{0.1f};
    co_await engine::WaitForSecondsRealtime{0.5f};
    // Instance is tested afresh after each wait, since the tracker may have gone meanwhile.
    if (EventsTracker::Instance) EventsTracker::Instance->InitSolarEngine();
    co_await engine::WaitForSecondsRealtime{1.0f};
    KQ_Extensions::LogDebug("All SDKs Initialized");
    if (EventsTracker::Instance) EventsTracker::Instance->userRamSize(ramSize);
    state = "started";
}

}  // namespace monetization
