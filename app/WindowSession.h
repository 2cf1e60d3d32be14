#pragma once
// A run in a window: the engine's frames paced in real time, drawn after
// each step, with the mouse as the primary pointer.
//
// Clock: an interactive run (no script, no fixed span) advances the game by
// the real time between frames; a scripted run advances exactly 1/fps per
// frame, as headless, so the same script gives the same snapshot in a window
// and without one. Pacing: vsync, or the --fps cap when one was given.
//
// Input and focus reach the game only in an interactive run (a script owns
// the pointer and the pause there): the left button and the cursor become
// the engine's pointer events in the game's logical screen (see Viewport);
// losing the window's focus pauses the application (no frames advance the
// game meanwhile), regaining it resumes.
// While a full-screen ad is shown, clicks go to the ad: its close button
// closes it once the countdown has run out; the game gets none of them.
#include <filesystem>
#include <memory>
#include <string>

#include "app/SandboxAdOverlays.h"
#include "render/FramePacer.h"
#include "render/GlWindow.h"
#include "render/RenderFrame.h"
#include "render/Renderer.h"
#include "render/Viewport.h"

namespace engine {
class Engine;
}

namespace app {

struct WindowSessionOptions {
    int width = 540;
    int height = 960;
    int fpsCap = 0;           // 0: vsync only
    bool interactive = false; // real-time clock, mouse and focus reach the game
    bool visible = true;
    bool paced = true;        // false: neither vsync nor a cap (the tour: every frame as fast as it draws)
    int drawEvery = 1;        // draw and show one frame in this many (screenshots always draw)
};

// Thrown out of a frame when the player closed the window.
struct WindowClosed {};

class WindowSession {
public:
    WindowSession(engine::Engine& engine, WindowSessionOptions options);
    ~WindowSession();

    // Opens the window and the renderer; false with the reason.
    bool Open(std::string& error);
    // The session of this run, or nullptr when it is headless.
    static WindowSession* Current();

    // One engine frame, drawn and shown. Throws WindowClosed once the window is closed.
    void Frame();
    // Frames until the window closes.
    void RunInteractive();
    // Draws the current state (without advancing the game) and writes it as
    // PNG; "" on success, else the reason.
    std::string Screenshot(const std::filesystem::path& file);

    const render::Viewport& CurrentViewport() const { return viewport; }
    render::GlWindow& Window() { return window; }
    // Draws the current state into the back buffer (no swap).
    void Render();
    // Draw calls the last Render issued.
    int LastDrawCalls() const { return renderer.LastDrawCalls(); }
    long LastTriangles() const { return renderer.LastTriangles(); }

    // What the window's callbacks call in an interactive run (framebuffer
    // pixels, origin bottom-left), as of the last drawn frame's viewport.
    void HandlePress(float x, float y);
    void HandleMove(float x, float y);
    void HandleRelease(float x, float y);
    void HandleFocus(bool focused);

private:
    bool AdTakesClick(float x, float y, bool press);

    engine::Engine& eng;
    WindowSessionOptions options;
    render::GlWindow window;
    render::Renderer renderer;
    render::RenderFrame frame;
    render::Viewport viewport;
    render::FramePacer pacer;
    SandboxAdOverlays sandboxAds;  // what the window draws of the ads, unless another source is set
    bool adHadPress = false;
    std::vector<platform::AdOverlay> adsOnScreen;  // asked for every click, kept between them
    bool gameHasPress = false;
    double heldSeconds = 0.0;  // real time spent paused, handed to the next frame
    long long frames = 0;
};

}  // namespace app
