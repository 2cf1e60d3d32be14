#pragma once
// The device's "open this web page" service (the store page of the rating
// panel). Every request is recorded, in call order, for the snapshot
// (`platform.openedUrls`). Only when the run asks for it (`--open-urls`) is
// the page also handed to the desktop's browser; tests and headless runs
// never open anything.
//
// Only http(s) addresses are accepted; anything else is refused with an
// error, recorded nowhere and never opened. The browser is started without
// a shell, the address as a single argument, so no character of it can
// become a command.
#include <string>
#include <vector>

namespace platform {

class UrlOpener {
public:
    // Returns whether the address was accepted.
    static bool OpenURL(const std::string& url);

    static const std::vector<std::string>& OpenedUrls();
    static void Clear();

    static void SetOpenInBrowser(bool open);
    static bool OpenInBrowser();
    // Registers `platform.openedUrls` with the scenario snapshot.
    static void RegisterSnapshot();
};

}  // namespace platform
