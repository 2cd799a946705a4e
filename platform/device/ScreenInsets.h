#pragma once

namespace bc {

// How far in from each edge of the screen, in pixels, nothing the player must see or touch may lie (a
// phone's notch and its rounded corners). All zero: the whole screen is safe.
struct ScreenInsets {
    float left = 0.f;
    float right = 0.f;
    float bottom = 0.f;
    float top = 0.f;

    bool none() const { return left <= 0.f && right <= 0.f && bottom <= 0.f && top <= 0.f; }
    bool operator==(const ScreenInsets&) const = default;
};

}  // namespace bc
