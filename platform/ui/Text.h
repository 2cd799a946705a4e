#pragma once
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Color.h"
#include "platform/ui/Graphic.h"

namespace bc {

// Where the text sits in its rect.
enum class TextAlignment : int {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A label. The renderer lays the string out in the element's rect with the font (a TTF under assets/;
// empty: the default font) at fontSize canvas units.
class Text final : public Graphic {
    BC_COMPONENT(Text, Graphic)
  public:
    std::string text;
    int fontSize = 14;
    TextAlignment alignment = TextAlignment::UpperLeft;
    AssetRef font;

    void SetText(std::string value) { text = std::move(value); }
    void SetFontSize(int size) { fontSize = size > 0 ? size : 1; }
    // Fractions of the rect the alignment points at: (0, 1) upper left, (0.5, 0.5) centre, (1, 0) lower
    // right.
    glm::vec2 alignmentPoint() const;
};

}  // namespace bc
