#pragma once
// The running Android activity, as the engine's bridge exposes it: present
// while the device is an Android device with a running activity. Runnables
// posted with RunOnUiThread run in order on the activity's UI thread (a
// thread of its own), never on the caller's.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/common/Worker.h"

namespace platform {

class AndroidActivity {
public:
    AndroidActivity();

    // The activity of the open device session, or nullptr (not an Android
    // device, no session, or the activity is not running).
    static std::shared_ptr<AndroidActivity> Current();

    void RunOnUiThread(std::function<void()> runnable);
    // Blocks until every runnable posted so far has run.
    void WaitUiIdle();
    bool OnUiThread() const { return uiThread.OnWorkerThread(); }

    bool running = true;

private:
    Worker uiThread;
};

}  // namespace platform
