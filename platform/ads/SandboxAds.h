#pragma once
// The sandbox behind both ad SDK stand-ins (AdMob with its consent SDK, and
// AppLovin MAX): what the ad servers and the viewer do, and a record of what
// the SDKs were asked and showed.
//
// Guarantees:
//  - Nothing happens on its own: every SDK event is scheduled on the sandbox
//    clock and delivered by Pump(now), in due-time then scheduling order, so
//    the same calls at the same times give the same deliveries.
//  - Each network delivers on the main thread (the thread that pumps) or on
//    a worker thread of its own (CallbackThread), as set per network. AdMob
//    starts on the worker, as the real SDK does; MAX on the main thread.
//  - Loads fail with the network's "No fill" code when fill is off, and with
//    its network-error code while the device is offline.
//  - A full-screen presentation follows the viewer mode in force when it
//    starts; only one full-screen ad is on screen at a time, a second
//    presentation fails.
// The API is safe from any thread; deliveries run without the lock held, so
// callbacks may call the SDKs again.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/CallbackThread.h"

namespace platform::ads {

enum class SdkNetwork { Admob, Max };
enum class SdkFormat { Banner, Mrec, Interstitial, Rewarded, AppOpen };
// LostClose: the ad leaves the screen and neither a reward nor a close is
// reported (the SDKs lose the close on some devices).
enum class ViewerMode { Watch, Skip, CloseFirst, Twice, Stay, PresentFail, LostClose };
enum class DeliveryThread { Main, Worker };
enum class ConsentOutcome { CanRequestAds, CannotRequestAds, Error };

const char* NetworkName(SdkNetwork network);  // "admob", "max"
const char* FormatName(SdkFormat format);     // "banner", "mrec", "interstitial", "rewarded", "appopen"
std::optional<SdkNetwork> ParseNetwork(const std::string& text);
std::optional<SdkFormat> ParseFormat(const std::string& text);
std::optional<ViewerMode> ParseViewerMode(const std::string& text);

struct LoadCounts {
    int requested = 0;
    int filled = 0;
    int failed = 0;
};

struct ShowRecord {
    SdkNetwork network;
    SdkFormat format;
    std::string placement;
    double time;
};

struct ViewOnScreen {
    SdkNetwork network;
    SdkFormat format;
    std::string placement;
    std::string position;  // "" for full-screen ads
};

// What a full-screen presentation reports back to the SDK that started it.
struct PresentationEvents {
    std::function<void()> opened;
    std::function<void()> rewarded;
    std::function<void()> closed;
    std::function<void(int code, const std::string& message)> failed;
};

class SandboxAds {
public:
    static constexpr int kMaxShowRecords = 200;

    static SandboxAds& Instance();

    // Back to the defaults; pending deliveries are dropped, records cleared.
    void Reset();

    // ----- behaviour
    // COUNT >= 0: only the next COUNT loads, then the previous setting returns.
    void SetFill(SdkNetwork network, SdkFormat format, bool on, int count = -1);
    void SetLatency(SdkNetwork network, SdkFormat format, double seconds);
    // nullopt: the SDK's start never completes.
    void SetInitLatency(SdkNetwork network, std::optional<double> seconds);
    std::optional<double> InitLatency(SdkNetwork network) const;
    void SetThread(SdkNetwork network, DeliveryThread thread);
    DeliveryThread Thread(SdkNetwork network) const;
    void SetViewer(ViewerMode mode, double seconds);
    void SetConsent(ConsentOutcome outcome);
    ConsentOutcome Consent() const;
    void SetAdmobPaidMicros(std::int64_t micros);
    void SetMaxPaidDollars(double dollars);
    std::int64_t AdmobPaidMicros() const;
    double MaxPaidDollars() const;

    // Where the AdMob SDK's execute-in-update facility posts to (the engine's
    // main-thread queue). Unset: the callback runs where it was posted.
    void SetMainThreadQueue(std::function<void(std::function<void()>)> post);
    void PostToMainThread(std::function<void()> callback);

    // ----- clock and delivery
    // Delivers every event due at or before `now`; `online` is the device's
    // reachability from now on. Returns the number delivered.
    int Pump(double now, bool online = true);
    double Now() const;
    bool Online() const;
    // Thread that last pumped (the main thread).
    bool OnMainThread() const;
    // Schedules `deliver` on `network`'s delivery thread after `delay`
    // seconds; `session` tags presentation events (0: none).
    void Schedule(SdkNetwork network, double delay, std::function<void()> deliver, std::uint64_t session = 0);
    std::size_t PendingCount() const;

    // ----- loads, for the SDKs: counts the request and decides its outcome.
    struct LoadOutcome {
        bool filled;
        int errorCode;
        std::string message;
        double latency;
    };
    LoadOutcome RequestLoad(SdkNetwork network, SdkFormat format);

    // ----- full-screen ads, for the SDKs
    void Present(SdkNetwork network, SdkFormat format, const std::string& placement, PresentationEvents events);
    // The viewer closes the full-screen ad on screen now (no reward); false if none.
    bool CloseFullScreen();

    // ----- views, for the SDKs: a banner or MREC went on or off screen.
    void ViewShown(SdkNetwork network, SdkFormat format, const std::string& placement, const std::string& position,
                   const void* view);
    void ViewHidden(const void* view);

    // ----- records
    std::vector<ShowRecord> Shows() const;
    LoadCounts Loads(SdkNetwork network, SdkFormat format) const;
    std::optional<ViewOnScreen> OnScreen(SdkFormat slotFormat) const;
    // The same, read into `into` (its strings keep their storage), for a
    // window asking every frame; false, and `into` untouched, if none.
    bool OnScreen(SdkFormat slotFormat, ViewOnScreen& into) const;
    // A full-screen ad is on screen (the cheap question, asked every frame).
    bool FullScreenOnScreen() const;  // Banner, Mrec or Interstitial (= full-screen)
    // {onScreen, shown, loads} as the snapshot shows them.
    nlohmann::ordered_json DescribeOnScreen() const;
    nlohmann::ordered_json DescribeShown() const;
    nlohmann::ordered_json DescribeLoads() const;

private:
    SandboxAds() = default;
    struct Fill {
        bool on = true;
        std::optional<bool> overrideOn;
        int overrideCount = 0;
    };
    struct Pending {
        double due;
        std::uint64_t seq;
        SdkNetwork network;
        std::uint64_t session;
        std::function<void()> deliver;
    };
    struct Session {
        std::uint64_t id = 0;
        PresentationEvents events;
        ViewOnScreen what;
    };
    struct ViewEntry {
        const void* view;
        ViewOnScreen what;
    };
    static int Index(SdkNetwork n) { return n == SdkNetwork::Admob ? 0 : 1; }
    static int Index(SdkFormat f) { return static_cast<int>(f); }
    void ScheduleLocked(SdkNetwork network, double delay, std::function<void()> deliver, std::uint64_t session);
    void RecordShowLocked(SdkNetwork network, SdkFormat format, const std::string& placement);

    mutable std::mutex mutex;
    Fill fill[2][5];
    double latency[2][5] = {{0.5, 0.5, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5, 0.5}};
    std::optional<double> initLatency[2] = {0.5, 0.5};
    DeliveryThread thread[2] = {DeliveryThread::Worker, DeliveryThread::Main};
    ViewerMode viewer = ViewerMode::Watch;
    double viewerSeconds = 5.0;
    ConsentOutcome consent = ConsentOutcome::CanRequestAds;
    std::int64_t admobPaidMicros = 1200;
    double maxPaidDollars = 0.0012;
    std::function<void(std::function<void()>)> mainQueue;

    double now = 0.0;
    bool online = true;
    std::thread::id mainThread;
    std::uint64_t nextSeq = 1;
    std::uint64_t nextSession = 1;
    std::vector<Pending> pending;
    std::optional<Session> fullScreen;  // the ad on screen
    std::vector<ViewEntry> views;       // banners and MRECs on screen, oldest first

    std::vector<ShowRecord> shows;
    LoadCounts loads[2][5];
    CallbackThread workers[2];
};

}  // namespace platform::ads
