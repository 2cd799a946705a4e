#pragma once
#include <SDL_events.h>
#include <SDL_thread.h>

#include <filesystem>
#include <memory>

#include "platform/desktop/InspectorModel.h"

struct ImGuiContext;
struct SDL_Window;

namespace bc {

class Component;
class GlContext;

// The inspector overlay (Dear ImGui) over the game in the window: the object tree, the selected object's
// transform and its components' designer fields, live and editable; the time scale, pause and a one-frame
// step; the frame time. F1 shows and hides it. It hears the window's events through an SDL event filter,
// so the window itself knows nothing of it; while shown, the presses the inspector wants do not reach the
// game. Only the window loop makes one; headless runs never do.
class Inspector {
  public:
    // Null (logged) when Dear ImGui cannot start on the window's OpenGL context (current on this thread).
    static std::unique_ptr<Inspector> create(World& world, SDL_Window& window, GlContext& context);
    ~Inspector();
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    bool shown() const { return shown_; }
    void setShown(bool shown) { shown_ = shown; }
    InspectorModel& model() { return model_; }

    // Draws over the window's back buffer (the game's picture already blitted), before the swap; nothing
    // while hidden.
    void draw();
    // The back buffer as it is now, the game with the inspector on top, as a PNG. False (logged) when it
    // cannot be written.
    bool screenshot(const std::filesystem::path& path) const;

  private:
    Inspector(World& world, SDL_Window& window, GlContext& context);
    static int filterEvent(void* self, SDL_Event* event);

    void drawClock();
    void drawGizmos();
    void drawTree();
    void drawSelected(GameObject& object);
    void drawComponent(Component& component, int index);
    void drawField(const InspectorField& field);

    InspectorModel model_;
    SDL_Window& window_;
    GlContext& context_;
    ImGuiContext* imgui_ = nullptr;
    bool sdlBackend_ = false;
    bool glBackend_ = false;
    SDL_EventFilter previousFilter_ = nullptr;
    void* previousFilterData_ = nullptr;
    SDL_threadID thread_ = 0;  // the window loop's: events pumped elsewhere pass untouched
    bool shown_ = false;
};

}  // namespace bc
