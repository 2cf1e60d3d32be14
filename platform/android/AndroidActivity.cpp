/*
 * Finds the live activity through the current device session and hands UI work to a Worker that
 * owns the thread.
 */
#include "platform/android/AndroidActivity.h"

#include "engine/core/Engine.h"
#include "platform/common/DeviceSession.h"

namespace platform {

AndroidActivity::AndroidActivity() : uiThread("android-ui") {}

std::shared_ptr<AndroidActivity> AndroidActivity::Current() {
    DeviceSession* session = DeviceSession::Current();
    // HasCurrent is asked before Engine::Current(), so with no engine the answer is nullptr.
    if (!session || !engine::Engine::HasCurrent() || !engine::Engine::Current().Device().IsAndroid()) return nullptr;
    std::shared_ptr<AndroidActivity> activity = session->Activity();
    return activity && activity->running ? activity : nullptr;
}

void AndroidActivity::RunOnUiThread(std::function<void()> runnable) { uiThread.Post(std::move(runnable)); }

void AndroidActivity::WaitUiIdle() { uiThread.WaitIdle(); }

}  // namespace platform
