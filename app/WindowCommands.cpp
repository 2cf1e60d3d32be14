/*
 * Adds two script commands that act on the live window, each built from a check and a run
 * function. The check looks at the argument text alone and returns a message, empty when the text
 * is fine. The run function takes the session from WindowSession::Current(), which is null in a
 * headless run, and reports each failure by throwing std::runtime_error.
 */
#include "app/WindowCommands.h"

#include <cstdio>
#include <stdexcept>

#include "app/ScriptExtensions.h"
#include "app/WindowSession.h"

namespace app {

void RegisterWindowCommands() {
    ScriptExtension screenshot;
    screenshot.minArgs = screenshot.maxArgs = 1;
    screenshot.usage = "screenshot FILE";
    screenshot.check = [](const std::vector<ScriptToken>& args) {
        return args[0].text.empty() ? std::string("screenshot: FILE is empty") : std::string();
    };
    screenshot.run = [](engine::Engine&, const std::vector<ScriptToken>& args) {
        WindowSession* session = WindowSession::Current();
        if (!session)
            throw std::runtime_error("there is no window to capture: this run is headless (give --window WxH, "
                                     "or run with a display and without --headless)");
        // Screenshot draws the current state itself before reading it back, so the picture is
        // current even when drawEvery skipped the last frame.
        if (const std::string error = session->Screenshot(args[0].text); !error.empty()) throw std::runtime_error(error);
    };
    AddScriptExtension("screenshot", std::move(screenshot));

    // The window's shape changes, as a player turns a tablet or drags the
    // window's edge; the game's screen stays what it is.
    ScriptExtension size;
    size.minArgs = size.maxArgs = 1;
    size.usage = "window.size WxH";
    size.check = [](const std::vector<ScriptToken>& args) {
        int w = 0, h = 0;
        char rest = 0;
        // The %c catches leftover text: "800x600" converts two fields and passes, while "800x600p"
        // converts three and "800" one, so both are refused.
        const bool ok = std::sscanf(args[0].text.c_str(), "%dx%d%c", &w, &h, &rest) == 2 && w >= 64 && h >= 64 &&
                        w <= 8192 && h <= 8192;
        return ok ? std::string() : "window.size: '" + args[0].text + "' is not WxH, each 64..8192";
    };
    size.run = [](engine::Engine&, const std::vector<ScriptToken>& args) {
        WindowSession* session = WindowSession::Current();
        if (!session) throw std::runtime_error("there is no window to resize: this run is headless");
        int w = 0, h = 0;
        // Parsed a second time because the check hands back only a message, not the numbers.
        std::sscanf(args[0].text.c_str(), "%dx%d", &w, &h);
        if (!session->Window().SetSize(w, h))
            throw std::runtime_error("window.size: the window did not take the size " + args[0].text);
    };
    AddScriptExtension("window.size", std::move(size));
}

}  // namespace app
