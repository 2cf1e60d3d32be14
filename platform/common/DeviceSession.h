#pragma once
// The simulated device that the stand-in services run on, opened for one
// engine (one app process) and closed at its clean shutdown. It owns what a
// real device keeps outside the game: the Android activity with its UI
// thread and the toasts shown, and the analytics services' shared state.
//
// One session is current at a time (as one engine runs at a time). Current()
// is safe from any thread; everything else is called on the main thread
// unless a member says otherwise.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace platform {

class AndroidActivity;

class DeviceSession {
public:
    // Opens the session for `engine` (closing any other first) and closes it
    // when that engine shuts down.
    static DeviceSession& Open(engine::Engine& engine);
    static DeviceSession* Current();
    // Closes the current session: waits for the UI thread and the services'
    // workers, then writes out everything accepted.
    static void Close();

    ~DeviceSession();

    std::shared_ptr<AndroidActivity> Activity() const { return activity; }

    // Toasts, in the order the UI thread showed them. RecordToast runs on
    // the UI thread; Toasts() first waits until every posted toast is shown.
    void RecordToast(const std::string& text);
    std::vector<std::string> Toasts() const;

private:
    explicit DeviceSession(engine::Engine& engine);

    engine::Engine* engine;
    std::shared_ptr<AndroidActivity> activity;
    mutable std::mutex toastMutex;
    std::vector<std::string> toasts;

    static std::atomic<DeviceSession*> current;
    static std::unique_ptr<DeviceSession>& Owned();
};

}  // namespace platform
