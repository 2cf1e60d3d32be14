/*
 * Joins the sandbox singleton to the running engine: Awake gives it a way onto the main thread,
 * and Update then drives its deliveries.
 */
#include "platform/ads/AdSdkHost.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "platform/ads/SandboxAds.h"

namespace platform::ads {

void AdSdkHost::Awake() {
    engine::MainThreadDispatcher* dispatcher = &engine::Engine::Current().Dispatcher();
    // The lambda keeps a raw pointer, so the dispatcher must outlive its use.
    SandboxAds::Instance().SetMainThreadQueue([dispatcher](std::function<void()> callback) {
        dispatcher->Post(std::move(callback));
    });
}

void AdSdkHost::Update() {
    const auto& device = engine::Engine::Current().Device();
    SandboxAds::Instance().Pump(engine::Time::UnscaledTime(),
                                device.internetReachability != engine::NetworkReachability::NotReachable);
}

}  // namespace platform::ads
