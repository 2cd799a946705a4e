/*
 * Turns rects and text given in plane units into world-space triangles, collected until clear().
 * Both go through quad(), which applies the current plane at once, so a later setPlane does not
 * move what is already painted. Text gets its texture from the TextCache and is scaled back from
 * pixels to plane units.
 */
#include "platform/render/gl/WorldPanelPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/TextCache.h"

namespace bc {

namespace {
constexpr int kMinTextPixels = 8;
constexpr int kMaxTextPixels = 160;
}  // namespace

void WorldPanelPainter::clear() {
    vertices_.clear();
    batches_.clear();
}

void WorldPanelPainter::quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const Color& c,
                             GLuint texture) {
    if (!(max.x > min.x && max.y > min.y)) return;
    // Only the last batch is extended: adding to an older one with the same texture would change
    // the painting order.
    if (batches_.empty() || batches_.back().texture != texture)
        batches_.push_back({texture, static_cast<int>(vertices_.size()), 0});
    auto at = [this](float x, float y) { return glm::vec3(plane_ * glm::vec4(x, y, 0.f, 1.f)); };
    const Vertex a{at(min.x, min.y), uvMin, c}, b{at(max.x, min.y), {uvMax.x, uvMin.y}, c},
        d{at(max.x, max.y), uvMax, c}, e{at(min.x, max.y), {uvMin.x, uvMax.y}, c};
    for (const Vertex& v : {a, b, d, a, d, e})
        vertices_.push_back(v);
    batches_.back().count += 6;
}

void WorldPanelPainter::rect(glm::vec2 min, glm::vec2 max, const Color& color) {
    quad(min, max, {0.f, 0.f}, {1.f, 1.f}, color, 0);
}

void WorldPanelPainter::text(std::string_view s, float size, glm::vec2 min, glm::vec2 max, glm::vec2 align,
                             const Color& color) {
    // Written this way round so that a NaN size is refused too.
    if (!(size > 0.f)) return;
    const int pixels =
        std::clamp(static_cast<int>(std::lround(size * kTextPixelsPerUnit)), kMinTextPixels, kMaxTextPixels);
    // Uses the clamped pixel size, so clamping changes sharpness and not height: size 2 asks for 4
    // pixels, gets 8, and each pixel is then 0.25 units.
    const float unitsPerPixel = size / static_cast<float>(pixels);
    const TextCache::Entry* e = text_.get(s, pixels, static_cast<int>((max.x - min.x) / unitsPerPixel), align.x);
    if (!e) return;
    const glm::vec2 extent =
        glm::vec2(static_cast<float>(e->width), static_cast<float>(e->height)) * unitsPerPixel;
    const glm::vec2 anchor = min + (max - min) * align;
    // The same fraction is taken of the rect and of the text: 0 joins their low edges, 0.5 their
    // centres, 1 their high edges.
    const glm::vec2 lo = anchor - extent * align;
    // The texture's first row is the top of the glyphs.
    quad(lo, lo + extent, {0.f, 1.f}, {1.f, 0.f}, color, e->texture.id());
}

}  // namespace bc
