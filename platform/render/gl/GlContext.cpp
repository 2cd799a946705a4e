/*
 * Makes OpenGL contexts in two ways, through EGL without a surface or through SDL for a window,
 * and fills the function table through the lookup of whichever library made the context. Both ways
 * store the handles and gl_.api in the GlContext first, since makeCurrent and load read them, then
 * make it current and load. From that moment the object owns the context, so a failed step that
 * returns null also destroys it. Afterwards window_ alone tells the two kinds apart: set means SDL
 * calls, null means EGL calls.
 */
#include "platform/render/gl/GlContext.h"

#include <cstring>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>
#include <spdlog/spdlog.h>

#include "platform/render/gl/GlApiChoice.h"

namespace bc {

namespace {

void* eglLookup(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}
void* sdlLookup(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

EGLenum eglApi(GlApi api) {
    return api == GlApi::Es ? EGL_OPENGL_ES_API : EGL_OPENGL_API;
}

// Mesa's surfaceless display, initialised; EGL_NO_DISPLAY (logged) when there is none.
EGLDisplay surfacelessDisplay() {
    // An extension function, so it is looked up while running instead of being linked against.
    auto getDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getDisplay) {
        spdlog::warn("offscreen drawing: EGL has no eglGetPlatformDisplayEXT");
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    // Every offscreen context comes through here. Initialising a display that is already
    // initialised is allowed and simply succeeds, so a second context gets the same display again.
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        spdlog::warn("offscreen drawing: no EGL surfaceless display (error 0x{:x})", eglGetError());
        return EGL_NO_DISPLAY;
    }
    return display;
}

// A context of that kind on the display, without a surface; EGL_NO_CONTEXT (logged) when it cannot be had.
// The display stays initialised either way (see the destructor): a context of the other kind may live on it.
EGLContext surfacelessContext(EGLDisplay display, GlApi api) {
    const bool es = api == GlApi::Es;
    // eglCreateContext makes a context of the thread's bound API, so the binding has to come
    // before it; otherwise the attributes below could be read for the other language.
    if (!eglBindAPI(eglApi(api))) {
        spdlog::warn("offscreen drawing: EGL cannot bind {}", describe(api));
        return EGL_NO_CONTEXT;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // Finding no match is no error to eglChooseConfig: it returns true with a count of 0, so both
    // are checked. A null config is EGL's "no config", which drivers that support contexts without
    // one accept; elsewhere the creation below fails and is logged.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &configs) || configs == 0) config = nullptr;
    const EGLint desktopAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, es ? esAttribs : desktopAttribs);
    if (context == EGL_NO_CONTEXT)
        spdlog::warn("offscreen drawing: no {} context (error 0x{:x})", describe(api), eglGetError());
    return context;
}

}  // namespace

std::unique_ptr<GlContext> GlContext::createOffscreen(GlApi api) {
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY) return nullptr;
    EGLContext context = surfacelessContext(display, api);
    if (context == EGL_NO_CONTEXT) return nullptr;
    std::unique_ptr<GlContext> c(new GlContext());
    c->gl_.api = api;
    c->eglDisplay_ = display;
    c->eglContext_ = context;
    // Order matters: load calls glGetString, which answers only for a current context. On failure
    // c goes out of scope and its destructor destroys the EGL context.
    if (!c->makeCurrent() || !c->load(eglLookup)) return nullptr;
    return c;
}

std::unique_ptr<GlContext> GlContext::createOffscreenPreferring(GlApi wanted) {
    std::unique_ptr<GlContext> made;
    // Each attempt overwrites made and choose stops at the first success, so made ends as the
    // context that worked, or null. With ES wanted and only the desktop's available, the first
    // attempt leaves null, the second a desktop context, and one note is logged.
    const GlApiChoice choice = GlApiChoice::choose(wanted, [&](GlApi api) {
        made = createOffscreen(api);
        return made != nullptr;
    });
    for (const std::string& note : choice.notes)
        spdlog::warn("offscreen drawing: {}", note);
    return made;
}

bool GlContext::load(GlFunctions::Lookup lookup) {
    const GlApi api = gl_.api;
    if (!gl_.load(lookup)) return false;
    const auto* version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
    // The 11 characters compared are the whole of "OpenGL ES 3", so "OpenGL ES 3.2" counts as ES
    // too. A desktop driver's string starts with the version number instead and does not match.
    const bool speaksEs = version && std::strncmp(version, "OpenGL ES 3", 11) == 0;
    if (speaksEs == (api == GlApi::Es)) {
        spdlog::debug("OpenGL: {} ({})", version, reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER)));
        return true;
    }
    spdlog::warn("OpenGL: asked for {}, the driver gave \"{}\"", describe(api),
                 version ? version : "nothing");
    return false;
}

std::unique_ptr<GlContext> GlContext::createForWindow(SDL_Window& window, GlApi api) {
    SDL_GLContext context = SDL_GL_CreateContext(&window);
    if (!context) {
        spdlog::error("window: no {} context ({})", describe(api), SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<GlContext> c(new GlContext());
    c->window_ = &window;
    c->sdlContext_ = context;
    c->gl_.api = api;
    if (!c->makeCurrent() || !c->load(sdlLookup)) return nullptr;
    // The swap interval belongs to the current context, so this follows makeCurrent. SDL returns 0
    // when the interval was accepted.
    c->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    if (!c->vsync_) spdlog::info("window: no vsync ({}): frames paced at 60 a second", SDL_GetError());
    return c;
}

GlContext::~GlContext() {
    if (window_) {
        if (sdlContext_) SDL_GL_DeleteContext(sdlContext_);
        return;
    }
    if (eglDisplay_) {
        // A context that is still current is only marked by eglDestroyContext and lives on, so the
        // thread lets go of it first.
        eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (eglContext_) eglDestroyContext(eglDisplay_, eglContext_);
        // The display is shared by every context of the process (EGL hands back the same one), so it
        // stays initialised: terminating it would pull it from under another live context.
    }
}

bool GlContext::makeCurrent() {
    if (window_) {
        // SDL reports success as 0, unlike EGL's true below.
        if (SDL_GL_MakeCurrent(window_, sdlContext_) == 0) return true;
        spdlog::error("window: cannot make the OpenGL context current ({})", SDL_GetError());
        return false;
    }
    // EGL makes a context current for the thread's bound API: a process may hold both kinds.
    if (eglBindAPI(eglApi(gl_.api)) &&
        eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, eglContext_))
        return true;
    spdlog::warn("offscreen drawing: cannot make the context current (error 0x{:x})", eglGetError());
    return false;
}

void GlContext::swapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void GlContext::drawableSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

}  // namespace bc
