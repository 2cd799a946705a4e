#pragma once
#include <memory>

#include "platform/render/gl/GlFunctions.h"

struct SDL_Window;

namespace bc {

// An OpenGL 3.3 core context and its function table: either offscreen (EGL on Mesa's surfaceless
// platform, no window and no display server; drawing goes to framebuffer objects) or the context of an
// SDL window. Made current on creation.
class GlContext {
  public:
    // Null (with the reason logged) when no EGL display or no 3.3 core context can be had.
    static std::unique_ptr<GlContext> createOffscreen();
    // Null (logged) when the window cannot take a 3.3 core context. The window must outlive the context.
    static std::unique_ptr<GlContext> createForWindow(SDL_Window& window);

    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    const GlFunctions& gl() const { return gl_; }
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
