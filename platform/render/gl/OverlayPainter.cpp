/*
 * Turns rectangles, pies, pictures and text into coloured triangles in one vertex list, cut into
 * batches that each name a texture and a range of vertices. Nothing is drawn here: the calls only
 * add to the lists until clear empties them. Shapes stay in call order, so later ones come after
 * earlier ones. Texture 0 marks plain colour.
 */
#include "platform/render/gl/OverlayPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/TextCache.h"

namespace bc {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kPieSegments = 128;  // a full turn; corners cut by less than a pixel on HUD-sized rects
}  // namespace

OverlayPainter::OverlayPainter(Renderer& renderer, TextCache& text) : renderer_(renderer), text_(text) {}

// Batches hold positions in the vertex list, so the two must be emptied together.
void OverlayPainter::clear() {
    vertices_.clear();
    batches_.clear();
}

// Only the last batch can be continued: textures A, B, A make three batches, since merging the two
// A's would change the order. The caller then adds its vertices and raises count by as many.
void OverlayPainter::begin(GLuint texture) {
    if (batches_.empty() || batches_.back().texture != texture)
        batches_.push_back({texture, static_cast<int>(vertices_.size()), 0});
}

void OverlayPainter::quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const Color& c,
                          GLuint texture) {
    // Written as a negated test so that NaN sides are turned away too, and done before begin so
    // that no empty batch is left.
    if (!(max.x > min.x && max.y > min.y)) return;
    begin(texture);
    const Vertex a{min, uvMin, c}, b{{max.x, min.y}, {uvMax.x, uvMin.y}, c}, d{max, uvMax, c},
        e{{min.x, max.y}, {uvMin.x, uvMax.y}, c};
    for (const Vertex& v : {a, b, d, a, d, e})
        vertices_.push_back(v);
    batches_.back().count += 6;
}

void OverlayPainter::rect(glm::vec2 min, glm::vec2 max, const Color& color) {
    quad(min, max, {0.f, 0.f}, {1.f, 1.f}, color, 0);
}

void OverlayPainter::pie(glm::vec2 min, glm::vec2 max, const Color& color, float fraction, float startDegrees,
                         bool clockwise) {
    fraction = std::clamp(fraction, 0.f, 1.f);
    if (fraction <= 0.f || !(max.x > min.x && max.y > min.y)) return;
    const glm::vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    // Where a ray from the centre leaves the rect.
    auto edge = [&](float a) {
        const glm::vec2 d(std::cos(a), std::sin(a));
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        // The nearer side wins: with half sizes 50 and 20 at 45 degrees, the distances are about
        // 70.7 and 28.3, so the point lies (20, 20) from the centre.
        return centre + d * std::min(tx, ty);
    };
    // A quarter turn gets 32 slices, and the smallest sliver still gets one.
    const int n = std::max(1, static_cast<int>(std::ceil(fraction * kPieSegments)));
    const float start = startDegrees * kPi / 180.f;
    const float sweep = (clockwise ? -1.f : 1.f) * fraction * 2.f * kPi;
    begin(0);
    glm::vec2 prev = edge(start);
    for (int i = 1; i <= n; ++i) {
        // Each angle is worked out from the start, not added up, so rounding does not build up and
        // the last slice ends at the full sweep.
        const glm::vec2 next = edge(start + sweep * static_cast<float>(i) / static_cast<float>(n));
        for (const glm::vec2& p : {centre, prev, next})
            vertices_.push_back({p, {0.f, 0.f}, color});
        batches_.back().count += 3;
        prev = next;
    }
}

void OverlayPainter::texture(std::string_view name, glm::vec2 min, glm::vec2 max, const Color& tint) {
    const GLuint t = renderer_.targetTexture(name);
    if (t) quad(min, max, {0.f, 0.f}, {1.f, 1.f}, tint, t);
}

void OverlayPainter::text(std::string_view s, int pixelSize, glm::vec2 min, glm::vec2 max, glm::vec2 align,
                          const Color& color) {
    const TextCache::Entry* e = text_.get(s, pixelSize, static_cast<int>(max.x - min.x), align.x);
    if (!e) return;
    const glm::vec2 size(static_cast<float>(e->width), static_cast<float>(e->height));
    // The alignment point of the text sits on the same point of the rect.
    const glm::vec2 anchor = min + (max - min) * align;
    // Rounds down to whole units: text 31 wide, centred in a rect from 0 to 100, starts at 34, not
    // 34.5. Text larger than the rect is not cut and sticks out.
    const glm::vec2 lo = glm::floor(anchor - size * align);
    // Text rows come from SDL top first: the texture's first row is the top of the glyphs.
    quad(lo, lo + size, {0.f, 1.f}, {1.f, 0.f}, color, e->texture.id());
}

}  // namespace bc
