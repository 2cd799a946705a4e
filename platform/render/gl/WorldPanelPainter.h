#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/GlFunctions.h"
#include "platform/scene/Color.h"

namespace bc {

class TextCache;

// Flat panels in the 3D view (the UI's world-space canvases): solid rects and lines of text laid on a
// plane in the world. The renderer draws them after each camera's scene, depth-tested against it but not
// hiding each other, blended, unlit and unfogged so that what they say stays readable. What is painted is
// drawn in the order painted, batched by texture. Keeps its buffers between frames.
class WorldPanelPainter {
  public:
    explicit WorldPanelPainter(TextCache& text) : text_(text) {}

    // The plane that the rects and text painted next lie on: its units (x right, y up) to world space.
    void setPlane(const glm::mat4& toWorld) { plane_ = toWorld; }
    void rect(glm::vec2 min, glm::vec2 max, const Color& color);
    // A line of text whose font is `size` plane units high, placed inside the rect at `align` (fractions:
    // 0, 1 upper left), as the overlay places it on the screen.
    void text(std::string_view text, float size, glm::vec2 min, glm::vec2 max, glm::vec2 align,
              const Color& color);

    // Text is drawn into its texture at this many pixels per plane unit of font (held to a sensible
    // texture size), so a panel read from a few metres away stays sharp.
    static constexpr float kTextPixelsPerUnit = 2.f;

    // ---- for the renderer ----
    struct Vertex {
        glm::vec3 position;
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

    TextCache& text_;
    glm::mat4 plane_{1.f};
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace bc
