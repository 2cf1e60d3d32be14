#pragma once
// Android toasts: made on the UI thread with a text and a length, then shown.
// Every toast shown is recorded (in order) in the device session, which is
// what the snapshot's "platform.toasts" lists.
#include <string>

namespace platform {

class AndroidActivity;

class AndroidToast {
public:
    static constexpr int kLengthShort = 0;
    static constexpr int kLengthLong = 1;

    static AndroidToast MakeText(AndroidActivity& context, const std::string& text, int duration);
    // Must run on the activity's UI thread, as on a device; elsewhere it
    // logs an error and shows nothing.
    void Show() const;

    const std::string& Text() const { return text; }
    int Duration() const { return duration; }

private:
    AndroidToast(AndroidActivity& context, std::string text, int duration);
    AndroidActivity* context;
    std::string text;
    int duration;
};

}  // namespace platform
