#include "platform/ui/UITween.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"

namespace bc {

UITween::UITween(const UITween& o)
    : Behaviour(o),
      open(o.open),
      close(o.close),
      useUnscaledTime(o.useUnscaledTime),
      startsOpen(o.startsOpen),
      onOpened(o.onOpened),
      onClosed(o.onClosed) {}

void UITween::Toggle() {
    play(!isOpen());
}

void UITween::Open() {
    if (!isOpen()) play(true);
}

void UITween::Close() {
    if (isOpen()) play(false);
}

CanvasGroup* UITween::group(bool make) {
    if (auto* g = gameObject().getComponent<CanvasGroup>()) return g;
    return make ? &gameObject().addComponent<CanvasGroup>() : nullptr;
}

void UITween::play(bool opening) {
    if (!attached()) return;
    GameObject& panel = gameObject();
    if (!live_.captured) {
        live_.basePosition = panel.transform().localPosition();
        live_.baseScale = panel.transform().localScale();
        if (const CanvasGroup* g = group(false)) live_.baseAlpha = g->alpha;
        live_.captured = true;
    }
    const bool wasPlaying = isPlaying();
    const TweenKind wasKind = current().kind;
    const float wasProgress = live_.progress;
    live_.haveOpen = true;
    live_.open = opening;
    live_.phase = opening ? Phase::Opening : Phase::Closing;
    // Turning around mid-way: the same kind goes back from where the panel is, so it does not jump.
    live_.progress = wasPlaying && wasKind == current().kind ? 1.f - wasProgress : 0.f;
    if (opening && !panel.activeSelf()) panel.setActive(true);
    if (!isPlaying()) return;  // activating ran something that settled it
    apply();
    UiSystem* ui = world().service<UiSystem>();
    const float d = current().duration;
    if (!ui || !(d > 0.f) || !std::isfinite(d)) {
        finish();
        return;
    }
    ui->addTween(*this);
}

void UITween::apply() {
    const TweenAnimation& a = current();
    const TweenAnimation& other = live_.phase == Phase::Closing ? open : close;
    const float p = std::clamp(live_.progress, 0.f, 1.f);
    const float shown = live_.phase == Phase::Closing ? 1.f - p : p;  // 1: fully open
    Transform& t = transform();
    // What the other animation drives goes back to the panel's own, in case it left it changed.
    if (other.kind != a.kind) {
        if (other.kind == TweenKind::Slide) t.setLocalPosition(live_.basePosition);
        if (other.kind == TweenKind::Scale) t.setLocalScale(live_.baseScale);
        if (other.kind == TweenKind::Fade)
            if (CanvasGroup* g = group(false)) g->alpha = live_.baseAlpha;
    }
    switch (a.kind) {
        case TweenKind::Fade:
            group(true)->alpha = live_.baseAlpha * shown;
            break;
        case TweenKind::Scale:
            t.setLocalScale(live_.baseScale * shown);
            break;
        case TweenKind::Slide:
            t.setLocalPosition(live_.basePosition + glm::vec3(a.offset * (1.f - shown), 0.f));
            break;
    }
}

bool UITween::step(float gameDelta, float realDelta) {
    if (!isPlaying()) return false;
    const float dt = useUnscaledTime ? realDelta : gameDelta;
    live_.progress += dt / current().duration;
    // A hair of slack so that 30 frames of 1/60 s end a 0.5 s animation, float rounding or not.
    if (!(live_.progress < 1.f - 1e-5f)) {
        finish();
        return false;
    }
    apply();
    return true;
}

void UITween::finish(bool deactivating) {
    if (!isPlaying()) return;
    const bool opened = live_.phase == Phase::Opening;
    live_.progress = 1.f;
    apply();
    live_.phase = Phase::Idle;
    live_.progress = 0.f;
    if (live_.slot >= 0)
        if (UiSystem* ui = world().service<UiSystem>()) ui->removeTween(*this);
    GameObject& panel = gameObject();
    if (!opened && panel.activeSelf()) {
        if (!deactivating) {
            panel.setActive(false);
        } else {
            // Already going dark with a parent: switch the panel itself off once that is over, unless it
            // was asked open again meanwhile.
            world().atEndOfFrame([self = Handle<UITween>(this)](World&) {
                if (self && !self->isOpen() && !self->isPlaying()) self->gameObject().setActive(false);
            });
        }
    }
    (opened ? onOpened : onClosed).invoke();
}

void UITween::onDisable() {
    // Going for good: stop where it is, and tell no one.
    if (gameObject().destroying()) {
        if (live_.slot >= 0)
            if (UiSystem* ui = world().service<UiSystem>()) ui->removeTween(*this);
        live_.phase = Phase::Idle;
        live_.progress = 0.f;
        return;
    }
    finish(true);
}

}  // namespace bc
