#include "platform/device/PhoneScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bc {

namespace {

constexpr float kNotchShare = 0.089f;      // of the height: 96 px at 1080 lines, 64 at 720
constexpr float kWideCornerShare = 0.089f;  // corners of the 20:9 screens
constexpr float kPlainCornerShare = 1.f / 30.f;

}  // namespace

PhoneScreen::PhoneScreen(int width, int height) : width_(width), height_(height) {
    const float h = static_cast<float>(std::min(width, height));
    const bool wide = width >= 2 * height;
    notch_ = wide ? std::round(h * kNotchShare) : 0.f;
    cornerRadius_ = std::round(h * (wide ? kWideCornerShare : kPlainCornerShare));
}

ScreenInsets PhoneScreen::insets() const {
    // A point (c, c) in from a corner lies on the arc of radius r when c = r (1 - 1/sqrt 2).
    const float corner = std::ceil(cornerRadius_ * (1.f - std::sqrt(0.5f)));
    return {std::max(notch_, corner), corner, corner, corner};
}

bool PhoneScreen::parse(std::string_view text, int& width, int& height, std::string& error) {
    const std::string s(text);
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(s.c_str(), "%dx%d%c", &w, &h, &tail) != 2) {
        error = "expected WIDTHxHEIGHT, got \"" + s + "\"";
        return false;
    }
    if (w > kMaxDimension || h > kMaxDimension) {
        error = s + " is not a usable size";
        return false;
    }
    if (w < kMinWidth || h < kMinHeight) {
        error = s + " is too small: the smallest supported screen is " + std::to_string(kMinWidth) + "x" +
                std::to_string(kMinHeight);
        return false;
    }
    width = w;
    height = h;
    return true;
}

}  // namespace bc
