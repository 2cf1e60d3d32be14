#pragma once
// The game's window: GLFW with an OpenGL 3.3 core context (or, for checks,
// an OpenGL ES 3.0 one). Open() says why it failed (no display, no context
// of that version) instead of falling back to anything.
//
// Input arrives as callbacks during PollEvents(), in the order the system
// delivered it; positions are framebuffer pixels with the origin at the
// bottom-left, y up (window coordinates scaled for high-density screens).
#include <functional>
#include <string>

#include "render/Shaders.h"

struct GLFWwindow;

namespace render {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "dragonbow";
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
    ShaderDialect api = ShaderDialect::Gl33Core;
};

struct WindowCallbacks {
    std::function<void(float x, float y)> press;    // left button down
    std::function<void(float x, float y)> move;     // cursor moved
    std::function<void(float x, float y)> release;  // left button up
    std::function<void(bool focused)> focus;
};

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Opens the window and makes its context current. False with Error() on failure.
    bool Open(const WindowOptions& options);
    const std::string& Error() const { return error; }
    bool IsOpen() const { return window != nullptr; }
    void Close();

    void SetCallbacks(WindowCallbacks value) { callbacks = std::move(value); }
    void PollEvents();
    void SwapBuffers();
    bool ShouldClose() const;
    void FramebufferSize(int& width, int& height) const;
    // Asks for a new size in window coordinates and waits until the system
    // has applied it; false when it did not within about a second.
    bool SetSize(int width, int height);
    // The renderer string of the context ("llvmpipe ...", for reports).
    std::string RendererName() const;

private:
    static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
    static void OnCursor(GLFWwindow* w, double x, double y);
    static void OnFocus(GLFWwindow* w, int focused);
    void CursorToFramebuffer(double x, double y, float& fx, float& fy) const;

    GLFWwindow* window = nullptr;
    WindowCallbacks callbacks;
    std::string error;
};

// The reason no window can be opened here, or "" when a display is there.
std::string DisplayUnavailableReason();

}  // namespace render
