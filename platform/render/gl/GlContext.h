#pragma once
#include <memory>

#include "platform/render/gl/GlFunctions.h"

struct SDL_Window;

namespace bc {

// An OpenGL 3.3 core or OpenGL ES 3.0 context and its function table: either offscreen (EGL on Mesa's
// surfaceless platform, no window and no display server; drawing goes to framebuffer objects) or the
// context of an SDL window. Made current on creation.
class GlContext {
  public:
    // Null (with the reason logged) when no EGL display or no context of that kind can be had.
    static std::unique_ptr<GlContext> createOffscreen(GlApi api = GlApi::Desktop);
    // The kind asked for, else (for ES) the desktop's, with GlApiChoice's notes logged as warnings.
    static std::unique_ptr<GlContext> createOffscreenPreferring(GlApi wanted);
    // Null (logged) when the window cannot take a context of that kind: the window must have been made
    // for it (DesktopWindow::Options::api). The window must outlive the context.
    static std::unique_ptr<GlContext> createForWindow(SDL_Window& window, GlApi api = GlApi::Desktop);

    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    const GlFunctions& gl() const { return gl_; }
    GlApi api() const { return gl_.api; }
    bool offscreen() const { return window_ == nullptr; }
    // Whether the swap waits for the display; a window without it paces its frames itself.
    bool vsync() const { return vsync_; }
    bool makeCurrent();
    // Shows the finished frame in the window; nothing offscreen.
    void swapBuffers();
    // The window's size in pixels; 0, 0 offscreen.
    void drawableSize(int& width, int& height) const;

  private:
    GlContext() = default;
    // Loads the entry points and checks the driver speaks the kind gl_.api asks for.
    bool load(GlFunctions::Lookup lookup);

    GlFunctions gl_;
    // Offscreen: the EGL display and context (void* keeps EGL's headers out of this one).
    void* eglDisplay_ = nullptr;
    void* eglContext_ = nullptr;
    // Window: the SDL window and its context.
    SDL_Window* window_ = nullptr;
    void* sdlContext_ = nullptr;
    bool vsync_ = false;
};

}  // namespace bc
