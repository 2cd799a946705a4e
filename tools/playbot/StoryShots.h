#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/playbot/BotEvent.h"

namespace bc {

class GlContext;
class Renderer;
class UiOverlay;
class World;

// Pictures of a run's key moments, drawn headless as the game's window would show them (the world and
// its screen UI) on an offscreen context: the first take-down as it begins, the gun fight as the pistol
// turns on its third enemy, the outcome panel once it is in. A renderer lives only from a moment's
// pre-roll to its picture, so the frames between stay undrawn and the run plays at full speed; the
// pre-roll lets each figure's pose blend as the window's would. A picture due at once has none, which
// shows the true pose of every figure not drawn before or not changed since: the take-down comes first.
class StoryShots {
  public:
    struct Shot {
        std::filesystem::path path;
        std::string moment;  // what it shows
        double at = 0.0;     // game time
    };
    static constexpr double kLastDelay = 2.0;  // the longest wait after an event for its picture
    static constexpr double kPreRoll = 0.25;   // frames drawn before a picture: longer than a pose blend

    StoryShots(World& world, std::filesystem::path dir, int width, int height);
    ~StoryShots();
    StoryShots(const StoryShots&) = delete;
    StoryShots& operator=(const StoryShots&) = delete;

    // Schedules a picture when the event is one of the key moments; one due at once is taken now.
    void note(const BotEvent& e);
    // After each frame: takes the pictures that are due by game time t.
    void frame(double t);
    bool pending() const;
    const std::vector<Shot>& written() const { return written_; }
    const std::vector<std::string>& failures() const { return failures_; }

  private:
    struct Moment {
        std::string file;
        std::string moment;
        double due = -1.0;  // negative: not yet scheduled
        bool done = false;
    };
    void schedule(std::size_t i, double due);
    Renderer* drawer();  // the live renderer, made when there is none; null without a context
    void take(Moment& m, double t);

    World& world_;
    std::filesystem::path dir_;
    int width_, height_;
    std::vector<Moment> moments_;
    std::unique_ptr<GlContext> gl_;
    std::unique_ptr<UiOverlay> ui_;
    std::unique_ptr<Renderer> live_;  // after the context: its GL objects go first
    bool noContext_ = false;
    int firesOpened_ = 0;
    std::vector<Shot> written_;
    std::vector<std::string> failures_;
};

}  // namespace bc
