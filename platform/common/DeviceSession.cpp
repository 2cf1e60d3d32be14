/*
 * Keeps the one current session and runs its opening and closing. Open replaces any earlier
 * session and ties the new one to its engine's shutdown. Close drains the UI thread, unpublishes
 * the session and destroys it; the destructor drains the workers before it flushes the ledger, so
 * events from their last jobs are included.
 */
#include "platform/common/DeviceSession.h"

#include "engine/core/Engine.h"
#include "engine/storage/DataFolder.h"
#include "platform/android/AndroidActivity.h"

namespace platform {

std::atomic<DeviceSession*> DeviceSession::current{nullptr};

std::unique_ptr<DeviceSession>& DeviceSession::Owned() {
    static std::unique_ptr<DeviceSession> owned;
    return owned;
}

DeviceSession::DeviceSession(engine::Engine& eng)
    : engine(&eng), mainThread(std::this_thread::get_id()), activity(std::make_shared<AndroidActivity>()) {
    // Tests that keep preferences in memory keep no event store either, and
    // a data folder that cannot be used has been reported once already.
    std::filesystem::path storeFile;
    if (eng.Options().persistentPreferences && engine::DataFolder::Ensure(eng.DataFolder())) {
        storeFile = eng.DataFolder() / EventStore::kFileName;
    }
    ledger = std::make_unique<EventLedger>(storeFile);
}

DeviceSession::~DeviceSession() {
    if (activity) activity->WaitUiIdle();
    firebaseWorker.WaitIdle();
    byteBrewWorker.WaitIdle();
    solarEngineWorker.WaitIdle();
    ledger->Flush();
}

double DeviceSession::GameTimeForEvent() {
    // Other threads skip the clock and get the stored value, which is 0.0 until the main thread
    // first stores one.
    if (OnMainThread() && engine::Engine::HasCurrent()) lastGameTime.store(engine::Engine::Current().TimeNow().time);
    return lastGameTime.load();
}

DeviceSession& DeviceSession::Open(engine::Engine& eng) {
    Close();
    Owned().reset(new DeviceSession(eng));
    DeviceSession* session = Owned().get();
    current.store(session);
    eng.AddShutdownHook([session] {
        // An older engine's hook must not close a session opened since. The captured pointer is
        // only compared, as its session may be gone.
        if (current.load() == session) Close();
    });
    return *session;
}

DeviceSession* DeviceSession::Current() { return current.load(); }

void DeviceSession::Close() {
    std::unique_ptr<DeviceSession>& owned = Owned();
    if (!owned) return;
    // Let the UI thread finish what it was given while the session still answers.
    if (owned->activity) owned->activity->WaitUiIdle();
    // Cleared first, so lookups get nullptr while the session is being destroyed.
    current.store(nullptr);
    owned.reset();
}

void DeviceSession::RecordToast(const std::string& text) {
    std::lock_guard lock(toastMutex);
    toasts.push_back(text);
}

std::vector<std::string> DeviceSession::Toasts() const {
    // Wait before locking: a pending toast needs toastMutex in RecordToast, so waiting with it
    // held would deadlock.
    if (activity) activity->WaitUiIdle();
    std::lock_guard lock(toastMutex);
    return toasts;
}

}  // namespace platform
