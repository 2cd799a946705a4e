#include "tools/playbot/StoryShots.h"

#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "app/UiOverlay.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/Renderer.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

enum MomentIndex : std::size_t { kTakedown, kGunFight, kOutcome };

}  // namespace

StoryShots::StoryShots(World& world, std::filesystem::path dir, int width, int height)
    : world_(world),
      dir_(std::move(dir)),
      width_(width),
      height_(height),
      moments_{{"1-takedown.png", "the first take-down: crouched at the guard's back"},
               {"2-gunfight.png", "the gun fight: the pistol on its third enemy"},
               {"3-outcome.png", "the outcome panel"}} {}

StoryShots::~StoryShots() = default;

void StoryShots::note(const BotEvent& e) {
    switch (e.kind) {
        case BotEvent::Kind::TakedownBegun:
            schedule(kTakedown, e.time);  // now: the world as the bot saw it when it pressed the key
            break;
        case BotEvent::Kind::FireOpened:
            // The third enemy the pistol turns on is the first out in the street; the aim is up by then.
            if (++firesOpened_ == 3) schedule(kGunFight, e.time + 0.4);
            break;
        case BotEvent::Kind::Outcome:
            schedule(kOutcome, e.time + kLastDelay);  // the panel's entrance is over
            break;
        default:
            break;
    }
    frame(e.time);  // a picture due at once shows the frame the event was seen in
}

void StoryShots::schedule(std::size_t i, double due) {
    if (moments_[i].due < 0.0) moments_[i].due = due;
}

void StoryShots::frame(double t) {
    bool soon = false;
    for (Moment& m : moments_) {
        if (m.done || m.due < 0.0) continue;
        if (t >= m.due) {
            take(m, t);
        } else {
            soon = soon || t >= m.due - kPreRoll;
        }
    }
    if (soon) {
        drawer();  // draws every frame from now: each figure's pose blends as the window's would
    } else {
        live_.reset();
        ui_.reset();
    }
}

bool StoryShots::pending() const {
    for (const Moment& m : moments_) {
        if (!m.done && m.due >= 0.0) return true;
    }
    return false;
}

Renderer* StoryShots::drawer() {
    if (live_) return live_.get();
    if (!gl_ && !noContext_) {
        gl_ = GlContext::createOffscreen();
        noContext_ = !gl_;
    }
    if (!gl_) return nullptr;
    live_ = std::make_unique<Renderer>(world_, *gl_, width_, height_);
    ui_ = std::make_unique<UiOverlay>(world_);
    live_->setOverlay([ui = ui_.get()](OverlayPainter& p, int w, int h) { ui->paint(p, w, h); });
    return live_.get();
}

void StoryShots::take(Moment& m, double t) {
    m.done = true;
    const std::filesystem::path path = dir_ / m.file;
    Renderer* renderer = drawer();
    if (!renderer) {
        failures_.push_back(fmt::format("{}: no OpenGL context to draw with (EGL)", path.string()));
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (renderer->screenshot(path)) {
        written_.push_back({path, m.moment, t});
    } else {
        failures_.push_back(fmt::format("{}: the picture could not be drawn or written", path.string()));
    }
}

}  // namespace bc
