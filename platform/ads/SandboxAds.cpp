/*
 * Simulates ad servers and a viewer as a queue of timed callbacks. RequestLoad decides how a load
 * ends and leaves its caller to schedule the report, while Present and CloseFullScreen queue their
 * own events. Pump moves the clock, takes out what is due and runs it on the pumping thread or on
 * the network's worker. One mutex guards the settings, the queue and the records; it is not
 * recursive, so code that already holds it must use the methods ending in Locked. Callbacks run
 * with it released.
 */
#include "platform/ads/SandboxAds.h"

#include <algorithm>

namespace platform::ads {

namespace {
// Error codes as the two SDKs report them.
constexpr int kAdmobNoFill = 3;
constexpr int kAdmobNetworkError = 2;
constexpr int kAdmobPresentFailed = 1;  // "the ad is not ready / another ad is showing"
constexpr int kMaxNoFill = 204;
constexpr int kMaxNoNetwork = -1009;
constexpr int kMaxDisplayFailed = -4205;

// Seconds on the sandbox clock from the call of Present to its opened event or, below, its failed
// event.
constexpr double kOpenDelay = 0.05;
constexpr double kPresentFailDelay = 0.1;
}  // namespace

const char* NetworkName(SdkNetwork network) { return network == SdkNetwork::Admob ? "admob" : "max"; }

const char* FormatName(SdkFormat format) {
    switch (format) {
        case SdkFormat::Banner: return "banner";
        case SdkFormat::Mrec: return "mrec";
        case SdkFormat::Interstitial: return "interstitial";
        case SdkFormat::Rewarded: return "rewarded";
        case SdkFormat::AppOpen: return "appopen";
    }
    return "?";
}

std::optional<SdkNetwork> ParseNetwork(const std::string& text) {
    if (text == "admob") return SdkNetwork::Admob;
    if (text == "max") return SdkNetwork::Max;
    return std::nullopt;
}

std::optional<SdkFormat> ParseFormat(const std::string& text) {
    // Comparing with FormatName's own words keeps the two directions in step. A new format has to
    // be added to this list too, and to the one in DescribeLoads.
    for (SdkFormat f : {SdkFormat::Banner, SdkFormat::Mrec, SdkFormat::Interstitial, SdkFormat::Rewarded,
                        SdkFormat::AppOpen}) {
        if (text == FormatName(f)) return f;
    }
    return std::nullopt;
}

std::optional<ViewerMode> ParseViewerMode(const std::string& text) {
    if (text == "watch") return ViewerMode::Watch;
    if (text == "skip") return ViewerMode::Skip;
    if (text == "close-first") return ViewerMode::CloseFirst;
    if (text == "twice") return ViewerMode::Twice;
    if (text == "stay") return ViewerMode::Stay;
    if (text == "present-fail") return ViewerMode::PresentFail;
    if (text == "lost-close") return ViewerMode::LostClose;
    return std::nullopt;
}

SandboxAds& SandboxAds::Instance() {
    static SandboxAds sandbox;
    return sandbox;
}

// Repeats the starting values of the class members, so a changed default has to be changed in both
// places. nextSession runs on: as ids are not reused, a close left over from before the reset
// cannot clear an ad presented after it.
void SandboxAds::Reset() {
    std::lock_guard lock(mutex);
    for (auto& row : fill)
        for (auto& f : row) f = Fill{};
    for (auto& row : latency)
        for (auto& l : row) l = 0.5;
    initLatency[0] = initLatency[1] = 0.5;
    thread[0] = DeliveryThread::Worker;
    thread[1] = DeliveryThread::Main;
    viewer = ViewerMode::Watch;
    viewerSeconds = 5.0;
    consent = ConsentOutcome::CanRequestAds;
    admobPaidMicros = 1200;
    maxPaidDollars = 0.0012;
    // Until a queue is set again, PostToMainThread runs callbacks in place.
    mainQueue = nullptr;
    now = 0.0;
    online = true;
    pending.clear();
    fullScreen.reset();
    views.clear();
    shows.clear();
    for (auto& row : loads)
        for (auto& l : row) l = LoadCounts{};
}

// A negative count sets the lasting value and drops any override; otherwise f.on stays as it was.
// With fill on, switching it off for a count of 2 makes the next two loads fail, and the third is
// filled again. A count of 0 leaves no override in force, because RequestLoad wants a count above
// 0.
void SandboxAds::SetFill(SdkNetwork network, SdkFormat format, bool on, int count) {
    std::lock_guard lock(mutex);
    Fill& f = fill[Index(network)][Index(format)];
    if (count < 0) {
        f.on = on;
        f.overrideOn.reset();
        f.overrideCount = 0;
    } else {
        f.overrideOn = on;
        f.overrideCount = count;
    }
}

void SandboxAds::SetLatency(SdkNetwork network, SdkFormat format, double seconds) {
    std::lock_guard lock(mutex);
    // Clamped because ScheduleLocked drops negative delays: an event scheduled with one would
    // never arrive.
    latency[Index(network)][Index(format)] = std::max(0.0, seconds);
}

void SandboxAds::SetInitLatency(SdkNetwork network, std::optional<double> seconds) {
    std::lock_guard lock(mutex);
    initLatency[Index(network)] = seconds;
}

std::optional<double> SandboxAds::InitLatency(SdkNetwork network) const {
    std::lock_guard lock(mutex);
    return initLatency[Index(network)];
}

void SandboxAds::SetThread(SdkNetwork network, DeliveryThread t) {
    std::lock_guard lock(mutex);
    thread[Index(network)] = t;
}

DeliveryThread SandboxAds::Thread(SdkNetwork network) const {
    std::lock_guard lock(mutex);
    return thread[Index(network)];
}

void SandboxAds::SetViewer(ViewerMode mode, double seconds) {
    std::lock_guard lock(mutex);
    viewer = mode;
    viewerSeconds = std::max(0.0, seconds);
}

void SandboxAds::SetConsent(ConsentOutcome outcome) {
    std::lock_guard lock(mutex);
    consent = outcome;
}

ConsentOutcome SandboxAds::Consent() const {
    std::lock_guard lock(mutex);
    return consent;
}

void SandboxAds::SetAdmobPaidMicros(std::int64_t micros) {
    std::lock_guard lock(mutex);
    admobPaidMicros = micros;
}

void SandboxAds::SetMaxPaidDollars(double dollars) {
    std::lock_guard lock(mutex);
    maxPaidDollars = dollars;
}

std::int64_t SandboxAds::AdmobPaidMicros() const {
    std::lock_guard lock(mutex);
    return admobPaidMicros;
}

double SandboxAds::MaxPaidDollars() const {
    std::lock_guard lock(mutex);
    return maxPaidDollars;
}

void SandboxAds::SetMainThreadQueue(std::function<void(std::function<void()>)> post) {
    std::lock_guard lock(mutex);
    mainQueue = std::move(post);
}

// The queue function is copied under the lock but called after it. The callback may run at once
// and call the sandbox again, which would deadlock on a held mutex.
void SandboxAds::PostToMainThread(std::function<void()> callback) {
    std::function<void(std::function<void()>)> post;
    {
        std::lock_guard lock(mutex);
        post = mainQueue;
    }
    if (post) {
        post(std::move(callback));
    } else {
        callback();
    }
}

// The due events leave the queue before the first of them runs. A callback that schedules another
// event, even with delay 0, therefore adds it for a later pump and cannot disturb this loop.
int SandboxAds::Pump(double at, bool isOnline) {
    std::vector<Pending> due;
    {
        std::lock_guard lock(mutex);
        mainThread = std::this_thread::get_id();
        // A time earlier than the last one is ignored, so between resets the clock never runs
        // back.
        now = std::max(now, at);
        online = isOnline;
        // Events still to come go to the front in their old order, due ones to the back. With now
        // at 2.0, due times 1.5, 3.0, 2.0 become 3.0 and then 1.5, 2.0, with split at the 1.5.
        auto split = std::stable_partition(pending.begin(), pending.end(), [&](const Pending& p) { return p.due > now; });
        // Most pumps find nothing due: they touch no list (in the browser
        // build each of those calls would be a trip through JavaScript).
        if (split == pending.end()) return 0;
        due.assign(std::make_move_iterator(split), std::make_move_iterator(pending.end()));
        pending.erase(split, pending.end());
    }
    // Equal times fall back on seq, the order of scheduling; std::sort alone promises no order for
    // ties.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (Pending& p : due) {
        // Asked anew for each event, so a callback that calls SetThread changes where the rest of
        // this batch runs.
        if (Thread(p.network) == DeliveryThread::Worker) {
            // Waits for the worker to finish, which keeps the deliveries of both networks in one
            // sequence.
            workers[Index(p.network)].RunAndWait(std::move(p.deliver));
        } else {
            p.deliver();
        }
    }
    return static_cast<int>(due.size());
}

double SandboxAds::Now() const {
    std::lock_guard lock(mutex);
    return now;
}

bool SandboxAds::Online() const {
    std::lock_guard lock(mutex);
    return online;
}

bool SandboxAds::OnMainThread() const {
    std::lock_guard lock(mutex);
    // Before the first pump mainThread is the id of no thread, and the answer is true for
    // whichever thread asks.
    return mainThread == std::thread::id() || mainThread == std::this_thread::get_id();
}

void SandboxAds::Schedule(SdkNetwork network, double delay, std::function<void()> deliver, std::uint64_t session) {
    std::lock_guard lock(mutex);
    ScheduleLocked(network, delay, std::move(deliver), session);
}

// The caller holds the mutex. An empty callback or a negative delay is dropped silently. Due times
// count from the clock of the last pump: with now at 10.0, a delay of 0.5 falls due at 10.5,
// however long ago that pump was.
void SandboxAds::ScheduleLocked(SdkNetwork network, double delay, std::function<void()> deliver,
                                std::uint64_t session) {
    if (!deliver || delay < 0) return;
    pending.push_back({now + delay, nextSeq++, network, session, std::move(deliver)});
}

std::size_t SandboxAds::PendingCount() const {
    std::lock_guard lock(mutex);
    return pending.size();
}

// Being offline comes before the fill setting, yet such a load still uses up one of an override's
// count. Failures carry the same latency as fills. Each call adds one to requested and one to
// either filled or failed.
SandboxAds::LoadOutcome SandboxAds::RequestLoad(SdkNetwork network, SdkFormat format) {
    std::lock_guard lock(mutex);
    Fill& f = fill[Index(network)][Index(format)];
    bool filled = f.on;
    if (f.overrideOn && f.overrideCount > 0) {
        filled = *f.overrideOn;
        if (--f.overrideCount == 0) f.overrideOn.reset();
    }
    LoadCounts& counts = loads[Index(network)][Index(format)];
    counts.requested++;
    const bool admob = network == SdkNetwork::Admob;
    LoadOutcome outcome{true, 0, "", latency[Index(network)][Index(format)]};
    if (!online) {
        outcome = {false, admob ? kAdmobNetworkError : kMaxNoNetwork, admob ? "Network error" : "No network",
                   outcome.latency};
    } else if (!filled) {
        outcome = {false, admob ? kAdmobNoFill : kMaxNoFill, "No fill", outcome.latency};
    }
    (outcome.filled ? counts.filled : counts.failed)++;
    return outcome;
}

// The caller holds the mutex. The 201st record pushes out the oldest, so the list shows the latest
// shows and is no total.
void SandboxAds::RecordShowLocked(SdkNetwork network, SdkFormat format, const std::string& placement) {
    shows.push_back({network, format, placement, now});
    if (shows.size() > static_cast<std::size_t>(kMaxShowRecords)) shows.erase(shows.begin());
}

// Lays out the whole life of a full-screen ad at once, as events tagged with its session id, by
// which CloseFullScreen finds them again. With the default 5 seconds, Watch gives opened after
// 0.05 s, the reward after 5.05 s (Rewarded only) and closed after 5.55 s.
void SandboxAds::Present(SdkNetwork network, SdkFormat format, const std::string& placement,
                         PresentationEvents events) {
    std::lock_guard lock(mutex);
    const bool admob = network == SdkNetwork::Admob;
    const int failCode = admob ? kAdmobPresentFailed : kMaxDisplayFailed;
    // Failures are scheduled with session 0, since they belong to no ad on screen. Closing the
    // current ad must not drop the report owed to the one that was refused.
    auto fail = [&](const std::string& message) {
        auto failed = events.failed;
        ScheduleLocked(network, kPresentFailDelay, [failed, failCode, message] {
            if (failed) failed(failCode, message);
        }, 0);
    };
    if (fullScreen) return fail("Another full-screen ad is on screen");
    if (viewer == ViewerMode::PresentFail) return fail("The ad failed to present");

    const std::uint64_t id = nextSession++;
    // The screen is taken now and not at the opening, so a second Present within the first 0.05 s
    // is refused as well.
    fullScreen = Session{id, events, {network, format, placement, ""}};
    auto opened = events.opened;
    // Recording here gives the show the time of its opening. The inner lock ends before the
    // callback, which may call the sandbox again.
    ScheduleLocked(network, kOpenDelay, [this, network, format, placement, opened] {
        {
            std::lock_guard inner(mutex);
            RecordShowLocked(network, format, placement);
        }
        if (opened) opened();
    }, id);
    auto reward = [rewarded = events.rewarded] {
        if (rewarded) rewarded();
    };
    auto close = [this, id, closed = events.closed] {
        {
            std::lock_guard inner(mutex);
            // The id check keeps a late or repeated close from clearing an ad presented since. The
            // closed report goes out either way.
            if (fullScreen && fullScreen->id == id) fullScreen.reset();
        }
        if (closed) closed();
    };
    // With 0 viewer seconds the first ending event falls due together with the opening; the
    // opening was scheduled first, so its lower seq keeps it ahead.
    const double s = kOpenDelay + viewerSeconds;
    const bool canReward = format == SdkFormat::Rewarded;
    switch (viewer) {
        case ViewerMode::Watch:
            if (canReward) ScheduleLocked(network, s, reward, id);
            ScheduleLocked(network, s + 0.5, close, id);
            break;
        case ViewerMode::Skip:
            ScheduleLocked(network, s, close, id);
            break;
        // The reward arrives 0.2 s after the close, when the ad has already left the screen.
        case ViewerMode::CloseFirst:
            ScheduleLocked(network, s, close, id);
            if (canReward) ScheduleLocked(network, s + 0.2, reward, id);
            break;
        // Each report comes again 0.05 s later. By the second close another ad may be on screen,
        // which the id check in close protects.
        case ViewerMode::Twice:
            if (canReward) {
                ScheduleLocked(network, s, reward, id);
                ScheduleLocked(network, s + 0.05, reward, id);
            }
            ScheduleLocked(network, s + 0.5, close, id);
            ScheduleLocked(network, s + 0.55, close, id);
            break;
        // The screen is freed without any report, so the next Present is not refused.
        case ViewerMode::LostClose:
            ScheduleLocked(network, s, [this, id] {
                std::lock_guard inner(mutex);
                if (fullScreen && fullScreen->id == id) fullScreen.reset();
            }, id);
            break;
        // Stay schedules no end: the ad holds the screen until CloseFullScreen or Reset.
        // PresentFail has already returned above.
        case ViewerMode::Stay:
        case ViewerMode::PresentFail:
            break;
    }
}

bool SandboxAds::CloseFullScreen() {
    std::lock_guard lock(mutex);
    if (!fullScreen) return false;
    // A copy, because its callbacks and network are still needed after fullScreen is reset.
    const Session session = *fullScreen;
    // The viewer leaves now: whatever the ad had still to report is dropped,
    // except that an ad not yet opened still reports its opening first.
    std::vector<Pending> kept;
    // Events of other sessions, and those tagged 0, stay queued in their old order.
    for (Pending& p : pending) {
        if (p.session != session.id) {
            kept.push_back(std::move(p));
        }
    }
    pending = std::move(kept);
    fullScreen.reset();
    const SdkNetwork network = session.what.network;
    auto closed = session.events.closed;
    // Even with no delay the report waits for the next Pump and runs on the network's delivery
    // thread, not inside this call. Session 0 keeps it out of reach of a later CloseFullScreen.
    ScheduleLocked(network, 0.0, [closed] {
        if (closed) closed();
    }, 0);
    return true;
}

// The view's address serves only as a key and is never followed. A view already listed is updated
// in place: it keeps its rank in the list and adds no show record.
void SandboxAds::ViewShown(SdkNetwork network, SdkFormat format, const std::string& placement,
                           const std::string& position, const void* view) {
    std::lock_guard lock(mutex);
    for (auto& v : views) {
        if (v.view == view) {
            v.what = {network, format, placement, position};
            return;
        }
    }
    views.push_back({view, {network, format, placement, position}});
    RecordShowLocked(network, format, placement);
}

void SandboxAds::ViewHidden(const void* view) {
    std::lock_guard lock(mutex);
    // An address that is not listed changes nothing.
    std::erase_if(views, [view](const ViewEntry& v) { return v.view == view; });
}

std::vector<ShowRecord> SandboxAds::Shows() const {
    std::lock_guard lock(mutex);
    return shows;
}

LoadCounts SandboxAds::Loads(SdkNetwork network, SdkFormat format) const {
    std::lock_guard lock(mutex);
    return loads[Index(network)][Index(format)];
}

// The search runs from the back, so the view listed last wins. Every format but Banner and Mrec
// asks for the full-screen ad whatever its own format: asking for Rewarded can return an
// Interstitial.
std::optional<ViewOnScreen> SandboxAds::OnScreen(SdkFormat slot) const {
    std::lock_guard lock(mutex);
    if (slot == SdkFormat::Banner || slot == SdkFormat::Mrec) {
        for (auto it = views.rbegin(); it != views.rend(); ++it) {
            if (it->what.format == slot) return it->what;
        }
        return std::nullopt;
    }
    if (fullScreen) return fullScreen->what;
    return std::nullopt;
}

bool SandboxAds::OnScreen(SdkFormat slot, ViewOnScreen& into) const {
    std::lock_guard lock(mutex);
    // Points into views or fullScreen, so it is valid only while the lock is held; the fields are
    // copied out before the return.
    const ViewOnScreen* found = nullptr;
    if (slot == SdkFormat::Banner || slot == SdkFormat::Mrec) {
        for (auto it = views.rbegin(); it != views.rend() && !found; ++it) {
            if (it->what.format == slot) found = &it->what;
        }
    } else if (fullScreen) {
        found = &fullScreen->what;
    }
    if (!found) return false;
    into.network = found->network;
    into.format = found->format;
    into.placement.assign(found->placement);
    into.position.assign(found->position);
    return true;
}

bool SandboxAds::FullScreenOnScreen() const {
    std::lock_guard lock(mutex);
    return fullScreen.has_value();
}

namespace {
nlohmann::ordered_json ScreenEntry(const std::optional<ViewOnScreen>& v) {
    // An empty slot becomes null, which keeps the same three keys in DescribeOnScreen's object at
    // all times.
    if (!v) return nullptr;
    return {{"network", NetworkName(v->network)},
            {"format", FormatName(v->format)},
            {"placement", v->placement},
            {"position", v->position.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(v->position)}};
}
}  // namespace

// Each OnScreen call takes the lock for itself, so this function must not hold it. Interstitial
// stands for the full-screen slot.
nlohmann::ordered_json SandboxAds::DescribeOnScreen() const {
    return {{"banner", ScreenEntry(OnScreen(SdkFormat::Banner))},
            {"mrec", ScreenEntry(OnScreen(SdkFormat::Mrec))},
            {"fullscreen", ScreenEntry(OnScreen(SdkFormat::Interstitial))}};
}

nlohmann::ordered_json SandboxAds::DescribeShown() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    // Shows returns a copy, so the lock is free while the JSON is built.
    for (const ShowRecord& r : Shows()) {
        out.push_back({{"network", NetworkName(r.network)},
                       {"format", FormatName(r.format)},
                       {"placement", r.placement},
                       {"time", r.time}});
    }
    return out;
}

nlohmann::ordered_json SandboxAds::DescribeLoads() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (SdkNetwork n : {SdkNetwork::Admob, SdkNetwork::Max}) {
        nlohmann::ordered_json formats = nlohmann::ordered_json::object();
        for (SdkFormat f : {SdkFormat::Banner, SdkFormat::Mrec, SdkFormat::Interstitial, SdkFormat::Rewarded,
                            SdkFormat::AppOpen}) {
            // Formats without a load are listed with zeros, so the layout does not depend on what
            // was requested.
            LoadCounts c = Loads(n, f);
            formats[FormatName(f)] = {{"requested", c.requested}, {"filled", c.filled}, {"failed", c.failed}};
        }
        out[NetworkName(n)] = formats;
    }
    return out;
}

}  // namespace platform::ads
