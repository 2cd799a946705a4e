#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/device/ScreenInsets.h"

namespace bc {

// A phone's screen held in landscape: its size in pixels, its notch (a cut-out on one short edge) and the
// radius of its rounded corners, and from them the safe area's insets. Screens of 2:1 and wider have a
// notch of 8.9% of their height on the left (the phone turned with its top to the left) and corners of the
// same radius; the 16:9 ones no notch and corners of 1/30 of their height. On a device the insets come from
// the system; this model stands in for it on the desktop.
class PhoneScreen {
  public:
    static constexpr int kMinWidth = 800;  // the smallest screen the game lays its HUD out on
    static constexpr int kMinHeight = 480;
    static constexpr int kMaxDimension = 16384;
    // The screens the phone profile is made and tested on: 16:9 at 576 and 720 lines, 20:9 at 1080 and 720.
    static constexpr std::array<std::array<int, 2>, 4> kSizes{{{1024, 576}, {1280, 720}, {2400, 1080}, {1600, 720}}};

    PhoneScreen(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    float notch() const { return notch_; }
    float cornerRadius() const { return cornerRadius_; }
    // Each edge in by the notch where it has one, and by as much as a rounded corner cuts off, so the
    // safe rectangle's corners sit on the corners' arcs.
    ScreenInsets insets() const;

    // "WxH" read into a size the profile can use; false with the reason in `error` (the smallest supported
    // size named for one too small).
    static bool parse(std::string_view text, int& width, int& height, std::string& error);

  private:
    int width_;
    int height_;
    float notch_ = 0.f;
    float cornerRadius_ = 0.f;
};

}  // namespace bc
