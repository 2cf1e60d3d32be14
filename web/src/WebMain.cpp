// The game in a browser page: the entry point of the WebAssembly build and
// the functions the page calls (web/page/index.html wraps them as
// window.dragonbow).
//
// The run is the window's interactive run: one engine frame per
// requestAnimationFrame (emscripten's main loop), the game clock following
// real time, drawn into the page's canvas with WebGL 2. The page feeds the
// primary pointer (mouse and touch alike, as canvas pixels from the top
// left), the page's visibility (the application's pause, as a window's
// focus), and the canvas size at the device pixel ratio.
//
// run(line) runs one scenario-script line at once, between two animation
// frames, with the fixed steps of a scripted run (1/fps per frame), so the
// lines behave as in a script; snapshot() is the --dump JSON. The game's
// log goes to the browser's console (errors as console errors).
//
// Assumes the page mounted and filled the data folder (web/page/pre.js)
// before main() runs.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/WindowSession.h"
#include "content/GameRegistration.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/PointerInput.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Button.h"
#include "platform/UrlOpener.h"
#include "web/src/WebAudioOutput.h"
#include "web/storage/BrowserStorage.h"

namespace {

struct Page {
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<app::WindowSession> window;
    std::unique_ptr<app::ScenarioRunner> runner;
    std::string reply;  // what the last exported call returned, alive until the next
    bool stopped = false;
    bool drawn = false;  // the first frame is on the canvas
    std::vector<double> frameMs;  // the latest frames' own milliseconds (step and draw calls)
};

Page page;

// The game's log keeps its level in the text ("error: ..."); its warnings and
// errors are console warnings, because the game logs some errors in normal
// play (the ad stand-ins' "Banner is not visible, still trying to Hide it").
// Console errors are the page's own: the game stopped, no WebGL 2, a store
// the browser could not read or write.
void ToConsole(const engine::LogLine& line) {
    const std::string text = "dragonbow: " + line.Formatted();
    if (line.level == engine::LogLevel::Info) emscripten_console_log(text.c_str());
    else emscripten_console_warn(text.c_str());
}

void Stop(const std::string& why) {
    page.stopped = true;
    emscripten_cancel_main_loop();
    emscripten_console_error(("dragonbow: the game stopped: " + why).c_str());
}

void AnimationFrame() {
    if (page.stopped) return;
    const double start = emscripten_get_now();
    try {
        page.window->Frame();
        page.frameMs.push_back(emscripten_get_now() - start);
        if (page.frameMs.size() > 600) page.frameMs.erase(page.frameMs.begin(), page.frameMs.begin() + 300);
        if (!page.drawn) {
            page.drawn = true;
            EM_ASM({
                if (Module.dragonbowFirstFrame) Module.dragonbowFirstFrame();
            });
        }
    } catch (const app::WindowClosed&) {
        Stop("the canvas was closed");
    } catch (const app::RunInterrupted&) {
        Stop("interrupted");
    } catch (const std::exception& e) {
        Stop(e.what());
    }
}

// Canvas pixels from the top left -> framebuffer pixels from the bottom left.
float FramebufferY(double y) {
    int w = 0, h = 0;
    page.window->Window().FramebufferSize(w, h);
    return static_cast<float>(h - y);
}

// The page's own mixer (an audio worklet), else emscripten's OpenAL over Web
// Audio, else silent.
void OpenSound() {
    if (auto mixer = web::WebAudioOutput::Open()) {
        engine::Log::Info("audio: " + mixer->Name());
        engine::Audio::Use(std::move(mixer));
        return;
    }
    engine::Audio::OpenDevice();
}

const char* Reply(const nlohmann::ordered_json& value) {
    page.reply = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return page.reply.c_str();
}

}  // namespace

extern "C" {

// The snapshot as --dump writes it (JSON text).
EMSCRIPTEN_KEEPALIVE const char* dragonbow_snapshot() {
    if (!page.runner) return Reply(nullptr);
    return Reply(page.runner->Snapshot());
}

// One scenario-script line: {"status": 0|1|2, "message": "...", "lastCall": ...}.
EMSCRIPTEN_KEEPALIVE const char* dragonbow_run(const char* line) {
    nlohmann::ordered_json result;
    if (!page.runner || page.stopped) {
        result["status"] = app::kExitRunFailed;
        result["message"] = "the game is not running";
        return Reply(result);
    }
    try {
        const app::Script script = app::ParseScript(line ? line : "", "page");
        const app::RunOutcome outcome = page.runner->Run(script);
        result["status"] = outcome.status;
        result["message"] = outcome.message;
    } catch (const app::ScriptError& e) {
        result["status"] = app::kExitBadInput;
        result["message"] = e.what();
    }
    result["lastCall"] = page.runner->LastCall();
    return Reply(result);
}

// Where a script POINT (screen:X,Y, world:X,Z, dragon-slot:N, ...) or the
// centre of the active, interactable button named so is on the canvas:
// {"x", "y"} in canvas pixels from the top left, or {"error"}.
EMSCRIPTEN_KEEPALIVE const char* dragonbow_locate(const char* target) {
    nlohmann::ordered_json result;
    const std::string name = target ? target : "";
    if (!page.runner) return Reply({{"error", "the game is not running"}});
    engine::Vector2 logical{};
    bool found = false;
    page.eng->Ui().ForEachUiNode([&](const engine::UiNodeView& v) {
        if (found || !v.visible || !v.button || !v.node || v.node->Name() != name) return;
        if (!v.button->interactable || !v.button->IsActiveAndEnabled() || !v.layout.valid || !v.layout.screenSpace)
            return;
        const auto centre = v.layout.rect.Center();
        logical = {centre.x, centre.y};
        found = true;
    });
    if (!found) {
        try {
            const engine::Vector3 p = page.runner->ScreenPointOf(name);
            logical = {p.x, p.y};
        } catch (const std::exception& e) {
            return Reply({{"error", "no active, interactable button and no point named '" + name + "' (" +
                                        e.what() + ")"}});
        }
    }
    const engine::Vector2 fb = page.window->CurrentViewport().LogicalToFramebuffer(logical);
    result["x"] = fb.x;
    result["y"] = FramebufferY(fb.y);
    return Reply(result);
}

// The primary pointer: phase 0 down, 1 moved, 2 up (canvas pixels from the top left).
EMSCRIPTEN_KEEPALIVE void dragonbow_pointer(int phase, double x, double y) {
    if (!page.window || page.stopped) return;
    const float fx = static_cast<float>(x), fy = FramebufferY(y);
    if (phase == 0) page.window->HandlePress(fx, fy);
    else if (phase == 1) page.window->HandleMove(fx, fy);
    else page.window->HandleRelease(fx, fy);
}

// The page hidden (another tab, a phone's app switch) is the application's pause.
EMSCRIPTEN_KEEPALIVE void dragonbow_visible(int visible) {
    if (!page.window || page.stopped) return;
    page.window->HandleFocus(visible != 0);
    // Leaving may be for good: what the stores hold goes to IndexedDB now.
    if (!visible) {
        page.eng->Prefs().Save();
        web::BrowserStorage::RequestPersist();
    }
}

// The canvas's size in device pixels.
EMSCRIPTEN_KEEPALIVE void dragonbow_resize(int width, int height) {
    if (!page.window || width <= 0 || height <= 0) return;
    // Through emscripten's canvas sizing, whose listeners include GLFW's, so
    // that the framebuffer size (the viewport's) follows. Not through
    // glfwSetWindowSize: a size equal to the screen's asks for full screen.
    EM_ASM({ Browser.setCanvasSize($0, $1); }, width, height);
}

// The game's own step (no drawing), `frames` fixed frames at once: the mean
// milliseconds of one, for the page's benchmark. `silent`: with the silent
// mixer in place of Web Audio meanwhile, as the native benchmarks run (the
// sound device is opened again afterwards).
EMSCRIPTEN_KEEPALIVE double dragonbow_step_ms(int frames, int silent) {
    if (!page.eng || frames <= 0) return 0.0;
    if (silent) engine::Audio::Close();
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) page.eng->Step();
    const double mean = (emscripten_get_now() - start) / frames;
    if (silent) OpenSound();
    return mean;
}

// The milliseconds the latest `count` animation frames spent in the game
// (its step and its drawing calls; the browser's compositing is not in them), median.
EMSCRIPTEN_KEEPALIVE double dragonbow_frame_ms(int count) {
    if (page.frameMs.empty() || count <= 0) return 0.0;
    std::vector<double> latest(page.frameMs.end() - std::min<std::size_t>(page.frameMs.size(), count), page.frameMs.end());
    std::nth_element(latest.begin(), latest.begin() + latest.size() / 2, latest.end());
    return latest[latest.size() / 2];
}

}  // extern "C"

int main() {
    engine::Log::SetEcho(false);
    engine::Log::AddListener(ToConsole);
    engine::EngineOptions options;
    options.fps = 60;
    options.seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    options.dataDir = web::BrowserStorage::kDataFolder;
    options.headless = false;
    page.eng = std::make_unique<engine::Engine>(options);

    double cssWidth = 540, cssHeight = 960;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    app::WindowSessionOptions windowOptions;
    windowOptions.width = std::max(64, static_cast<int>(cssWidth * ratio));
    windowOptions.height = std::max(64, static_cast<int>(cssHeight * ratio));
    windowOptions.interactive = true;
    page.window = std::make_unique<app::WindowSession>(*page.eng, windowOptions);
    std::string error;
    if (!page.window->Open(error)) {
        emscripten_console_error(("dragonbow: cannot draw in this page: " + error).c_str());
        return 1;
    }
    // GLFW sized the canvas's element too; the page's style sizes it instead.
    EM_ASM({
        const canvas = Module.canvas;
        canvas.style.removeProperty("width");
        canvas.style.removeProperty("height");
    });
    OpenSound();
    content::RegisterGame(*page.eng);
    platform::UrlOpener::SetOpenInBrowser(false);
    page.runner = std::make_unique<app::ScenarioRunner>(*page.eng);
    page.runner->SetFrameStep([] { page.eng->Step(); });
    page.runner->EnsureBooted();
    EM_ASM({
        if (Module.dragonbowStarted) Module.dragonbowStarted();
    });
    emscripten_set_main_loop(AnimationFrame, 0, false);
    return 0;
}
