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
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/ByteBrew.h"
#include "platform/analytics/EventLedger.h"
#include "platform/analytics/SolarEngine.h"
#include "platform/common/Worker.h"
#include "platform/firebase/DependencyStatus.h"
#include "platform/firebase/FirebaseApp.h"
#include "platform/firebase/FirebaseRemoteConfig.h"

namespace engine {
class Engine;
}

namespace platform {

class AndroidActivity;

// How the outside services behave on this device (the scenario runner's
// analytics.* and remote.* commands set it). Main thread only.
struct ServiceSettings {
    static constexpr double kDefaultLatency = 0.2;
    DependencyStatus firebaseStatus = DependencyStatus::Available;  // what the next check reports
    double firebaseLatency = kDefaultLatency;
    double byteBrewLatency = kDefaultLatency;
    double solarEngineLatency = kDefaultLatency;
    std::map<std::string, std::string> remoteValues;  // what the next fetch activates
    bool fetchSucceeds = true;
};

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
    ServiceSettings& Settings() { return settings; }

    // The services, and the workers they complete their work on.
    FirebaseApp& App() { return app; }
    FirebaseRemoteConfig& RemoteConfig() { return remoteConfig; }
    ByteBrew& ByteBrewSdk() { return byteBrew; }
    SolarEngine& SolarEngineSdk() { return solarEngine; }
    Worker& FirebaseWorker() { return firebaseWorker; }
    Worker& ByteBrewWorker() { return byteBrewWorker; }
    Worker& SolarEngineWorker() { return solarEngineWorker; }
    std::atomic<bool>& AnalyticsCollection() { return analyticsCollection; }

    // Everything the services accepted in this run (and the event store).
    EventLedger& Ledger() { return *ledger; }
    // The game clock for an event accepted now: read on the main thread,
    // elsewhere the last value the main thread saw.
    double GameTimeForEvent();
    bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }

    // Toasts, in the order the UI thread showed them. RecordToast runs on
    // the UI thread; Toasts() first waits until every posted toast is shown.
    void RecordToast(const std::string& text);
    std::vector<std::string> Toasts() const;

private:
    explicit DeviceSession(engine::Engine& engine);

    engine::Engine* engine;
    std::thread::id mainThread;
    std::shared_ptr<AndroidActivity> activity;
    ServiceSettings settings;
    FirebaseApp app;
    FirebaseRemoteConfig remoteConfig;
    ByteBrew byteBrew;
    SolarEngine solarEngine;
    std::atomic<bool> analyticsCollection{true};
    std::atomic<double> lastGameTime{0.0};
    std::unique_ptr<EventLedger> ledger;
    // Last: they stop (finishing their jobs) before the services go.
    Worker firebaseWorker{"firebase"};
    Worker byteBrewWorker{"bytebrew"};
    Worker solarEngineWorker{"solarengine"};
    mutable std::mutex toastMutex;
    std::vector<std::string> toasts;

    static std::atomic<DeviceSession*> current;
    static std::unique_ptr<DeviceSession>& Owned();
};

}  // namespace platform
