#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/GlFunctions.h"
#include "platform/scene/Color.h"

namespace bc {

class Renderer;
class TextCache;

// Screen-space drawing on top of the 3D view, in pixels of the screen with the origin at the bottom left:
// solid rects, pie sweeps (radial fills), textures by name (what a camera renders into) and text. What is
// painted is drawn in the order painted, batched by texture. Keeps its buffers between frames.
class OverlayPainter {
  public:
    OverlayPainter(Renderer& renderer, TextCache& text);

    void rect(glm::vec2 min, glm::vec2 max, const Color& color);
    // The part of a rect swept from `startDegrees` (0 right, 90 up) through `fraction` of a full turn,
    // clockwise or not as seen on the screen.
    void pie(glm::vec2 min, glm::vec2 max, const Color& color, float fraction, float startDegrees,
             bool clockwise);
    // A named texture (a camera's target) stretched over the rect; nothing when no such texture.
    void texture(std::string_view name, glm::vec2 min, glm::vec2 max, const Color& tint);
    // A line of text at `pixelSize`, placed inside the rect at `align` (fractions: 0, 1 upper left).
    void text(std::string_view text, int pixelSize, glm::vec2 min, glm::vec2 max, glm::vec2 align,
              const Color& color);

    // ---- for the renderer ----
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        Color color;
    };
    struct Batch {
        GLuint texture = 0;  // 0: plain colour
        int first = 0;
        int count = 0;
    };
    void clear();
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<Batch>& batches() const { return batches_; }

  private:
    void quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const Color& c, GLuint texture);
    void begin(GLuint texture);

    Renderer& renderer_;
    TextCache& text_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace bc
