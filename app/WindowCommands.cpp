#include "app/WindowCommands.h"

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
        if (const std::string error = session->Screenshot(args[0].text); !error.empty()) throw std::runtime_error(error);
    };
    AddScriptExtension("screenshot", std::move(screenshot));
}

}  // namespace app
