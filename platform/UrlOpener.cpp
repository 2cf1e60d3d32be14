/*
 * Checks web addresses, records them and, if that is switched on, launches them. OpenURL is the
 * way in: Acceptable decides, the list in Shared() grows, and Launch runs only for an address that
 * passed.
 */
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"
#include "engine/core/ScenarioHooks.h"

extern char** environ;

namespace platform {

namespace {
struct State {
    std::vector<std::string> opened;
    bool openInBrowser = false;
};
State& Shared() {
    static State state;
    return state;
}

bool Acceptable(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!scheme) return false;
    for (char c : url) {
        // Control characters and spaces have no place in an address.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

void Launch(const std::string& url) {
    const std::string program = "xdg-open";
    // The array must end in a null pointer. The const_casts only meet the signature, as
    // posix_spawnp does not change the strings.
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        engine::Log::Error("UrlOpener: could not start the browser for " + url);
        return;
    }
    // xdg-open hands the page over and exits; do not leave a zombie behind.
    int status = 0;
    // Blocks the calling thread until the started program ends.
    waitpid(pid, &status, 0);
}
}  // namespace

bool UrlOpener::OpenURL(const std::string& url) {
    if (!Acceptable(url)) {
        engine::Log::Error("UrlOpener: refused \"" + url + "\" (not an http(s) address).");
        return false;
    }
    Shared().opened.push_back(url);
    engine::Log::Info("Opening " + url);
    if (Shared().openInBrowser) Launch(url);
    // True says the address was accepted and recorded, even if the launch failed.
    return true;
}

const std::vector<std::string>& UrlOpener::OpenedUrls() { return Shared().opened; }

void UrlOpener::Clear() { Shared().opened.clear(); }

void UrlOpener::SetOpenInBrowser(bool open) { Shared().openInBrowser = open; }

bool UrlOpener::OpenInBrowser() { return Shared().openInBrowser; }

void UrlOpener::RegisterSnapshot() {
    engine::ScenarioHooks::AddSnapshotSection("platform.openedUrls", [] {
        // Starting from array() makes an empty list [] and not null.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& url : OpenedUrls()) list.push_back(url);
        return list;
    });
}

}  // namespace platform
