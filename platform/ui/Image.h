#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace bc {

enum class ImageFillMethod : int {
    Horizontal,  // fillOrigin 0: from the left, 1: from the right
    Vertical,    // fillOrigin 0: from the bottom, 1: from the top
    Radial360,   // a sweep about the centre; fillOrigin 0: from the bottom, 1: right, 2: top, 3: left
};

// A sprite (an image under assets/) or, with none, a plain rectangle of its colour. fillAmount shows part
// of it (health bars, cool-down dials): 1 is all of it, 0 none.
class Image final : public Graphic {
    BC_COMPONENT(Image, Graphic)
  public:
    AssetRef sprite;
    float fillAmount = 1.f;
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360: which way the sweep grows, as seen on the screen
    bool preserveAspect = false;

    // The fill amount held to 0–1 (a value written straight into the field may lie outside; NaN reads 0).
    float fill() const;
    void setFillAmount(float amount) { fillAmount = clampFill(amount); }
    static float clampFill(float amount);

    // Whether a point of the rect (0, 0 its lower left, 1, 1 its upper right) is in the filled part.
    bool filledAt(const glm::vec2& point) const;
    // The filled part of a rect for the straight fills; the whole rect for the radial one.
    Rect filledRect(const Rect& r) const;
    // Where the sprite is drawn inside r: all of r, or with preserveAspect the largest centred rect of the
    // sprite's width / height.
    Rect drawRect(const Rect& r, float spriteAspect) const;

    void SetFillAmount(float amount) { setFillAmount(amount); }
    void SetSprite(std::string path) { sprite.path = std::move(path); }
};

}  // namespace bc
