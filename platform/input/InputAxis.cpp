/*
 * Merges an axis's sources into a smoothed and an unsmoothed number. The setters only store their
 * input, so value() and raw() change when update() next runs. The on-screen stick and held buttons
 * are reduced to one number first, which then competes with the pad, the outside value and the
 * keys by magnitude.
 */
#include "platform/input/InputAxis.h"

#include <algorithm>
#include <cmath>

namespace bc {

namespace {

float clampUnit(float v) {
    // Clamping alone would let NaN through, so it is caught first; an infinity reads 0 as well,
    // not 1.
    return std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f;
}

float moveTowards(float from, float to, float step) {
    // Lands exactly on the target: 0.02 falling with a step of 0.05 gives 0, not -0.03.
    if (std::fabs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

// |b| > |a| takes over; an equal one does not, so the earlier source keeps a tie.
float stronger(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

}  // namespace

InputAxis::InputAxis(AxisSettings settings) : settings_(std::move(settings)) {}

void InputAxis::setSettings(AxisSettings s) {
    settings_ = std::move(s);
}

float InputAxis::applyDeadZone(float v, float deadZone) {
    v = clampUnit(v);
    const float dz = std::clamp(deadZone, 0.f, 0.99f);
    const float a = std::fabs(v);
    if (a <= dz) return 0.f;
    // With a dead zone of 0.19, an input of 0.595 gives 0.405 / 0.81 = 0.5. The cap at 0.99 keeps
    // the divisor above zero.
    return std::copysign((a - dz) / (1.f - dz), v);
}

void InputAxis::update(float keys, float stick, float dt) {
    const float target = clampUnit(keys);
    if (settings_.snap && target != 0.f && keys_ != 0.f && (target > 0.f) != (keys_ > 0.f)) keys_ = 0.f;
    const float rate = target == 0.f ? settings_.gravity : settings_.sensitivity;
    // A rate of 0 or less means no smoothing: the keys read at once.
    keys_ = rate > 0.f ? moveTowards(keys_, target, rate * std::max(dt, 0.f)) : target;

    const float pad = applyDeadZone(stick, settings_.deadZone);
    float others = stronger(pad, hasOutside_ ? outside_ : 0.f);
    others = stronger(others, virtualValue());
    raw_ = stronger(target, others);
    value_ = stronger(keys_, others);
}

void InputAxis::setOutside(float v) {
    outside_ = clampUnit(v);
    hasOutside_ = true;
}

void InputAxis::clearOutside() {
    outside_ = 0.f;
    hasOutside_ = false;
}

void InputAxis::setVirtual(float v) {
    virtual_ = clampUnit(v);
    hasVirtual_ = true;
}

void InputAxis::clearVirtual() {
    virtual_ = 0.f;
    hasVirtual_ = false;
}

void InputAxis::hold(std::uint32_t token, float v) {
    // Dropping the old entry keeps one hold per token and moves a repeated press to the end, where
    // it wins ties.
    release(token);
    holds_.push_back({token, clampUnit(v)});
}

bool InputAxis::release(std::uint32_t token) {
    for (auto it = holds_.begin(); it != holds_.end(); ++it)
        if (it->token == token) {
            holds_.erase(it);
            return true;
        }
    return false;
}

void InputAxis::releaseAll() {
    holds_.clear();
}

float InputAxis::virtualValue() const {
    float v = hasVirtual_ ? virtual_ : 0.f;
    // Among held buttons the latest of the strongest wins: left then right held reads right.
    float best = 0.f;
    for (const Hold& h : holds_)
        if (std::fabs(h.value) >= std::fabs(best)) best = h.value;
    return stronger(v, best);
}

}  // namespace bc
