#include "app/WindowSession.h"

#include "app/InterruptSignal.h"
#include "app/ScenarioRunner.h"
#include "app/SceneCollector.h"
#include "engine/core/Engine.h"
#include "engine/input/PointerInput.h"
#include "platform/AdOverlays.h"
#include "render/Screenshot.h"

namespace app {
namespace {
WindowSession* current = nullptr;
#ifdef __EMSCRIPTEN__
// A page's WebGL 2 runs the OpenGL ES 3.0 shaders; its pointer (mouse and
// touch) and visibility come from the page's own events (web/src), not
// GLFW's, which know no touch.
constexpr render::ShaderDialect kDialect = render::ShaderDialect::Gles30;
constexpr bool kWindowInput = false;
#else
constexpr render::ShaderDialect kDialect = render::ShaderDialect::Gl33Core;
constexpr bool kWindowInput = true;
#endif
}  // namespace

WindowSession::WindowSession(engine::Engine& engine, WindowSessionOptions o)
    : eng(engine), options(o), pacer(o.paced ? o.fpsCap : 0) {}

WindowSession::~WindowSession() {
    if (platform::GetAdOverlaySource() == &sandboxAds) platform::SetAdOverlaySource(nullptr);
    if (current != this) return;
    current = nullptr;
}

WindowSession* WindowSession::Current() { return current; }

bool WindowSession::Open(std::string& error) {
    render::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.visible = options.visible;
    wo.vsync = options.paced && options.fpsCap == 0;
    wo.api = kDialect;
    if (!window.Open(wo)) {
        error = window.Error();
        return false;
    }
    if (!renderer.Init(kDialect)) {
        error = "the OpenGL context cannot run the renderer: " + renderer.Error();
        window.Close();
        return false;
    }
    if (options.interactive && kWindowInput) {
        render::WindowCallbacks callbacks;
        callbacks.press = [this](float x, float y) { HandlePress(x, y); };
        callbacks.move = [this](float x, float y) { HandleMove(x, y); };
        callbacks.release = [this](float x, float y) { HandleRelease(x, y); };
        callbacks.focus = [this](bool focused) { HandleFocus(focused); };
        window.SetCallbacks(std::move(callbacks));
    }
    if (!platform::GetAdOverlaySource()) platform::SetAdOverlaySource(&sandboxAds);
    current = this;
    return true;
}

void WindowSession::Render() {
    int w = 0, h = 0;
    window.FramebufferSize(w, h);
    const auto& device = eng.Device();
    viewport = render::Viewport::Fit(w, h, static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight));
    CollectFrame(eng, viewport, frame);
    renderer.Draw(frame, viewport);
}

void WindowSession::Frame() {
    window.PollEvents();
    // Ctrl-C or a polite kill ends a window run as it ends any run: the dump
    // is written, the store flushed, and the status tells which signal came.
    if (const int signal = InterruptSignal::Pending()) throw RunInterrupted{signal};
    if (window.ShouldClose()) throw WindowClosed{};
    const double real = pacer.Wait();
    // A paused application (the window lost its focus) does not advance, as
    // a phone app in the background; the first frame back carries the real
    // time that went by.
    if (!options.interactive) eng.Step();
    else if (!eng.Paused()) eng.Step(real + heldSeconds), heldSeconds = 0.0;
    else heldSeconds += real;
    if (options.drawEvery > 1 && ++frames % options.drawEvery != 0) return;
    Render();
    window.SwapBuffers();
}

void WindowSession::RunInteractive() {
    try {
        for (;;) Frame();
    } catch (const WindowClosed&) {
    }
}

std::string WindowSession::Screenshot(const std::filesystem::path& file) {
    Render();
    const render::RgbImage image = render::ReadFramebuffer(viewport.framebufferWidth, viewport.framebufferHeight);
    return render::WritePng(file, image);
}

bool WindowSession::AdTakesClick(float x, float y, bool press) {
    platform::AdOverlaySource* source = platform::GetAdOverlaySource();
    if (!source) return false;
    source->VisibleAds(adsOnScreen);
    for (const platform::AdOverlay& ad : adsOnScreen) {
        if (ad.kind != platform::AdOverlayKind::FullScreen) continue;
        // A click is a press and a release on the close button after the countdown.
        const bool onClose = FullScreenAdCloseButton(viewport).Contains({x, y}) && ad.secondsLeft <= 0.0;
        if (press) adHadPress = onClose;
        else if (adHadPress && onClose) source->CloseAd(ad.id);
        if (!press) adHadPress = false;
        return true;
    }
    return false;
}

void WindowSession::HandlePress(float x, float y) {
    if (AdTakesClick(x, y, true)) return;
    const engine::Vector2 p = viewport.FramebufferToLogical({x, y});
    eng.Pointer().InjectPress(p.x, p.y);
    gameHasPress = true;
}

void WindowSession::HandleMove(float x, float y) {
    const engine::Vector2 p = viewport.FramebufferToLogical({x, y});
    eng.Pointer().InjectMove(p.x, p.y);
}

void WindowSession::HandleRelease(float x, float y) {
    // A press the game took is released to the game, even if an ad opened meanwhile.
    if (gameHasPress) {
        gameHasPress = false;
        eng.Pointer().InjectRelease();
        return;
    }
    AdTakesClick(x, y, false);
}

void WindowSession::HandleFocus(bool focused) {
    if (eng.Paused() == !focused) return;
    eng.SetPaused(!focused);
}

}  // namespace app
