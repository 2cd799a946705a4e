/*
 * Creates an OpenGL context either without a window, through EGL, or for an SDL window, and hides
 * the difference behind one class. Both factories follow the same order: create the context, hand
 * it to a GlContext, make it current, then load the GL functions. A null return means failure,
 * with the reason logged for the steps handled here. `window_` tells the two kinds apart in the
 * other methods.
 */
#include "platform/render/gl/GlContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>
#include <spdlog/spdlog.h>

namespace bc {

namespace {

// EGL returns a function pointer and SDL a `void*`; the two wrappers give the loader a single
// signature.
void* eglLookup(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}
void* sdlLookup(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

}  // namespace

std::unique_ptr<GlContext> GlContext::createOffscreen() {
    // This entry point is an EGL extension, so it is looked up at run time and may be absent.
    auto getDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getDisplay) {
        spdlog::warn("offscreen drawing: EGL has no eglGetPlatformDisplayEXT");
        return nullptr;
    }
    EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        spdlog::warn("offscreen drawing: no EGL surfaceless display (error 0x{:x})", eglGetError());
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        spdlog::warn("offscreen drawing: EGL cannot bind desktop OpenGL");
        eglTerminate(display);
        return nullptr;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // Finding no config is not fatal: context creation goes ahead with a null config, which EGL
    // accepts where it supports contexts without one.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &configs) || configs == 0) config = nullptr;
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        spdlog::warn("offscreen drawing: no OpenGL 3.3 core context (error 0x{:x})", eglGetError());
        eglTerminate(display);
        return nullptr;
    }
    // From here the object owns the context, so the early return below cleans up through the
    // destructor.
    std::unique_ptr<GlContext> c(new GlContext());
    c->eglDisplay_ = display;
    c->eglContext_ = context;
    if (!c->makeCurrent() || !c->gl_.load(eglLookup)) return nullptr;
    return c;
}

std::unique_ptr<GlContext> GlContext::createForWindow(SDL_Window& window) {
    SDL_GLContext context = SDL_GL_CreateContext(&window);
    if (!context) {
        spdlog::error("window: no OpenGL context ({})", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<GlContext> c(new GlContext());
    c->window_ = &window;
    c->sdlContext_ = context;
    // The context must be current before its functions are loaded and before the swap interval is
    // set, as SDL applies the interval to the current context.
    if (!c->makeCurrent() || !c->gl_.load(sdlLookup)) return nullptr;
    // SDL returns 0 on success, so `vsync_` is true only when the interval was accepted.
    c->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    if (!c->vsync_) spdlog::info("window: no vsync ({}): frames paced at 60 a second", SDL_GetError());
    return c;
}

GlContext::~GlContext() {
    // The SDL window belongs to the caller and is left alone; only the context made for it is
    // deleted.
    if (window_) {
        if (sdlContext_) SDL_GL_DeleteContext(sdlContext_);
        return;
    }
    if (eglDisplay_) {
        // EGL puts off destroying a context that is still current, so it is released first.
        eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (eglContext_) eglDestroyContext(eglDisplay_, eglContext_);
        // The display is shared by every context of the process (EGL hands back the same one), so it
        // stays initialised: terminating it would pull it from under another live context.
    }
}

bool GlContext::makeCurrent() {
    if (window_) {
        if (SDL_GL_MakeCurrent(window_, sdlContext_) == 0) return true;
        spdlog::error("window: cannot make the OpenGL context current ({})", SDL_GetError());
        return false;
    }
    // No surface is bound offscreen, so drawing has to go to a framebuffer object.
    if (eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, eglContext_)) return true;
    spdlog::warn("offscreen drawing: cannot make the context current (error 0x{:x})", eglGetError());
    return false;
}

void GlContext::swapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void GlContext::drawableSize(int& width, int& height) const {
    // An offscreen context has no drawable and reports 0 by 0.
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

}  // namespace bc
