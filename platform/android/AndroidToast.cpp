/*
 * Builds a toast and, when it is shown on the UI thread, adds its text to the current session's
 * list; with no session open nothing is recorded.
 */
#include "platform/android/AndroidToast.h"

#include "engine/core/Log.h"
#include "platform/android/AndroidActivity.h"
#include "platform/common/DeviceSession.h"

namespace platform {

// Keeps a bare pointer, so the activity must outlive the toast.
AndroidToast::AndroidToast(AndroidActivity& ctx, std::string message, int length)
    : context(&ctx), text(std::move(message)), duration(length) {}

AndroidToast AndroidToast::MakeText(AndroidActivity& context, const std::string& text, int duration) {
    return AndroidToast(context, text, duration);
}

void AndroidToast::Show() const {
    if (!context->OnUiThread()) {
        engine::Log::Error("Toast.show: can't show a toast off the UI thread");
        return;
    }
    if (DeviceSession* session = DeviceSession::Current()) session->RecordToast(text);
}

}  // namespace platform
