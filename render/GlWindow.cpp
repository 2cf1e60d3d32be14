/*
 * Wraps a GLFW window and its context, and turns GLFW's C callbacks into calls on the owning
 * object. Open stores the object's address as the window's user pointer; the static handlers read
 * it back and call whichever callback is set, after converting cursor positions to framebuffer
 * pixels. A count of open windows, shared by all GlWindow objects, decides when GLFW is started
 * and terminated. GLFW requires window creation and event polling to stay on the main thread.
 */
#include "render/GlWindow.h"

#include <cstdlib>

#include <GLFW/glfw3.h>

#include "render/Gl.h"

namespace render {
namespace {
std::string lastGlfwError;
int openWindows = 0;

// glfwInit and glfwCreateWindow return only failure, not its cause, so the text is kept here for
// Open to append to its message.
void OnGlfwError(int code, const char* text) {
    lastGlfwError = std::string(text ? text : "unknown error") + " (GLFW error " + std::to_string(code) + ")";
}
}  // namespace

std::string DisplayUnavailableReason() {
#ifdef __EMSCRIPTEN__
    return "";  // the page's canvas is always there
#endif
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x == nullptr || *x == '\0') && (wayland == nullptr || *wayland == '\0'))
        return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return "";
}

GlWindow::~GlWindow() { Close(); }

bool GlWindow::Open(const WindowOptions& o) {
    Close();
    error.clear();
    if (const std::string reason = DisplayUnavailableReason(); !reason.empty()) {
        error = reason;
        return false;
    }
    // GLFW accepts an error callback before glfwInit, so a failed start is described too.
    glfwSetErrorCallback(OnGlfwError);
    lastGlfwError.clear();
    if (openWindows == 0 && !glfwInit()) {
        error = "cannot start GLFW: " + lastGlfwError;
        return false;
    }
    // Hints persist from one window to the next; without the reset, an ES window opened after a
    // core one would inherit its profile and forward-compatibility hints.
    glfwDefaultWindowHints();
    if (o.api == ShaderDialect::Gl33Core) {
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    } else {
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    }
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_VISIBLE, o.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, o.resizable ? GLFW_TRUE : GLFW_FALSE);
    window = glfwCreateWindow(o.width, o.height, o.title.c_str(), nullptr, nullptr);
    if (!window) {
        error = std::string("cannot open a ") + (o.api == ShaderDialect::Gl33Core ? "OpenGL 3.3 core" : "OpenGL ES 3.0") +
                " window: " + lastGlfwError;
        // With no other window open nothing else needs GLFW, and the next Open calls glfwInit
        // again.
        if (openWindows == 0) glfwTerminate();
        return false;
    }
    ++openWindows;
    // The context must be current first, because glfwSwapInterval acts on the current context.
    glfwMakeContextCurrent(window);
    glfwSwapInterval(o.vsync ? 1 : 0);
    glfwSetWindowUserPointer(window, this);
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetCursorPosCallback(window, OnCursor);
    glfwSetWindowFocusCallback(window, OnFocus);
    return true;
}

void GlWindow::Close() {
    if (!window) return;
    glfwDestroyWindow(window);
    window = nullptr;
    // glfwTerminate destroys every remaining window, so it waits for the last one: with two open,
    // the first Close leaves the count at 1 and GLFW running.
    if (--openWindows == 0) glfwTerminate();
}

void GlWindow::PollEvents() {
    if (window) glfwPollEvents();
}

void GlWindow::SwapBuffers() {
    if (window) glfwSwapBuffers(window);
}

bool GlWindow::SetSize(int width, int height) {
    if (!window) return false;
    glfwSetWindowSize(window, width, height);
    // The system applies the size asynchronously; wait (at most about a
    // second) until the framebuffer has it.
    for (int i = 0; i < 100; ++i) {
        int w = 0, h = 0;
        glfwGetWindowSize(window, &w, &h);
        if (w == width && h == height) return true;
        // Handling events lets the new size arrive. The wait ends early when an event comes, so
        // 100 rounds of 10 ms are an upper bound, and input callbacks can run meanwhile.
        glfwWaitEventsTimeout(0.01);
    }
    return false;
}

// A window that is not open counts as closing, so a loop on this ends.
bool GlWindow::ShouldClose() const { return window == nullptr || glfwWindowShouldClose(window); }

void GlWindow::FramebufferSize(int& width, int& height) const {
    width = height = 0;
    if (window) glfwGetFramebufferSize(window, &width, &height);
}

std::string GlWindow::RendererName() const {
    if (!window) return "";
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

// GLFW's cursor has y down from the top-left. With a 540 x 960 window and a 1080 x 1920
// framebuffer both scales are 2, so (100, 200) becomes (200, 1920 - 400 = 1520). A zero window
// size keeps the scale at 1 instead of dividing by zero.
void GlWindow::CursorToFramebuffer(double x, double y, float& fx, float& fy) const {
    int ww = 1, wh = 1, fw = 1, fh = 1;
    glfwGetWindowSize(window, &ww, &wh);
    glfwGetFramebufferSize(window, &fw, &fh);
    const double sx = ww > 0 ? static_cast<double>(fw) / ww : 1.0;
    const double sy = wh > 0 ? static_cast<double>(fh) / wh : 1.0;
    fx = static_cast<float>(x * sx);
    fy = static_cast<float>(fh - y * sy);
}

void GlWindow::OnMouseButton(GLFWwindow* w, int button, int action, int) {
    auto* self = static_cast<GlWindow*>(glfwGetWindowUserPointer(w));
    if (!self || button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    float fx = 0, fy = 0;
    self->CursorToFramebuffer(x, y, fx, fy);
    // Calling an empty std::function throws, so an unset callback is skipped.
    if (action == GLFW_PRESS && self->callbacks.press) self->callbacks.press(fx, fy);
    if (action == GLFW_RELEASE && self->callbacks.release) self->callbacks.release(fx, fy);
}

void GlWindow::OnCursor(GLFWwindow* w, double x, double y) {
    auto* self = static_cast<GlWindow*>(glfwGetWindowUserPointer(w));
    if (!self || !self->callbacks.move) return;
    float fx = 0, fy = 0;
    self->CursorToFramebuffer(x, y, fx, fy);
    self->callbacks.move(fx, fy);
}

void GlWindow::OnFocus(GLFWwindow* w, int focused) {
    auto* self = static_cast<GlWindow*>(glfwGetWindowUserPointer(w));
    if (self && self->callbacks.focus) self->callbacks.focus(focused == GLFW_TRUE);
}

}  // namespace render
