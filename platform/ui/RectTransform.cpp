/*
 * Turns anchors, offsets, pivot and the object's Transform into a rectangle and matrices on the
 * canvas, and caches the result. The rect getters and the point test go through placement(), which
 * finds the parent's frame and hands it to place(). That one reuses the cache while the parent,
 * the parent's revision and the element's own inputs are unchanged. Recomputing raises revision_,
 * which children compare against the value they stored, so a change high up reaches them when they
 * are next asked. The cache is mutable state behind const methods.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace bc {

namespace {

std::array<glm::vec2, 4> corners(const Rect& r) {
    return {r.min, glm::vec2(r.max.x, r.min.y), r.max, glm::vec2(r.min.x, r.max.y)};
}

glm::vec2 apply(const glm::mat3& m, const glm::vec2& p) {
    return glm::vec2(m * glm::vec3(p, 1.f));
}

Rect boundsOf(const std::array<glm::vec2, 4>& points) {
    // Starts from a real point: a zero rect here would stretch the box to the origin.
    Rect r{points[0], points[0]};
    for (const glm::vec2& p : points) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

}  // namespace

void RectTransform::setSizeDelta(const glm::vec2& size) {
    // Read before the offsets are overwritten, since it is derived from them. With pivot 0.5 and
    // offsets -50 and 50, a size of 200 gives -100 and 100, still centred on 0.
    const glm::vec2 at = anchoredPosition();
    offsetMin = at - size * pivot;
    offsetMax = offsetMin + size;
}

void RectTransform::setAnchoredPosition(const glm::vec2& position) {
    const glm::vec2 size = sizeDelta();
    offsetMin = position - size * pivot;
    offsetMax = offsetMin + size;
}

// The offsets stay as they are, so the element moves or resizes with its new anchor points.
void RectTransform::setAnchors(const glm::vec2& min, const glm::vec2& max) {
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::setOffsets(const glm::vec2& min, const glm::vec2& max) {
    offsetMin = min;
    offsetMax = max;
}

// The snapshot that place() compares with used_. A new value that affects layout must be added
// here and to Inputs, or changing it leaves a stale placement.
RectTransform::Inputs RectTransform::inputs() const {
    const Transform& t = transform();
    return {anchorMin, anchorMax,         offsetMin,      offsetMax,
            pivot,     t.localPosition(), t.localScale(), t.localRotation(), fullScreen};
}

RectTransform::Frame RectTransform::canvasFrame(const Canvas& canvas) {
    return {&canvas, canvas.safeRect(), glm::mat3(1.f), canvas.revision()};
}

const RectTransform::Placement& RectTransform::placement() const {
    if (!attached()) return placed_;
    const GameObject& self = gameObject();
    if (const Canvas* own = self.getComponent<Canvas>()) {
        // The canvas's own element is the canvas: no anchors, no transform of its own in canvas units.
        const std::uint64_t rev = own->revision();
        if (placedOnce_ && parent_.raw() == own && parentRevision_ == rev) return placed_;
        parent_ = HandleBase(own);
        parentRevision_ = rev;
        placed_ = Placement{};
        placed_.local = own->safeRect();
        placed_.bounds = placed_.local;
        placedOnce_ = true;
        ++revision_;
        return placed_;
    }
    // Stays at its defaults when no ancestor has a rect or canvas; the size then comes from the
    // offsets alone.
    Frame parent;
    for (const Transform* t = self.transform().parent(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (const RectTransform* up = o.getComponent<RectTransform>()) {
            // Recurses upwards, so the ancestors are up to date before their revision is compared.
            parent = up->frame();
            break;
        }
        if (const Canvas* c = o.getComponent<Canvas>()) {
            parent = canvasFrame(*c);
            break;
        }
    }
    place(parent);
    return placed_;
}

RectTransform::Frame RectTransform::frame() const {
    // Comes before revision_ is read, because it may raise it.
    const Placement& p = placement();
    return {this, p.local, p.toCanvas, revision_};
}

// Skips the check for a canvas on the same object, so a canvas's root element has to use frame()
// instead.
RectTransform::Frame RectTransform::placeUnder(const Frame& parent) const {
    place(parent);
    return {this, placed_.local, placed_.toCanvas, revision_};
}

void RectTransform::place(const Frame& given) const {
    const Inputs now = inputs();
    // Without a canvas, a full-screen element falls back to the given parent.
    const Canvas* screen = now.fullScreen ? canvas() : nullptr;
    const Frame whole = screen ? Frame{screen, screen->rect(), glm::mat3(1.f), screen->revision()} : Frame{};
    const Frame& parent = screen ? whole : given;
    if (placedOnce_ && parent_.raw() == parent.owner && parentRevision_ == parent.revision && now == used_)
        return;

    const glm::vec2 span = parent.rect.size();
    // For a parent spanning 0 to 1280, anchors at 0.5 and offsets of -50 and 50 give 590 and 690:
    // size 100, and with pivot 0.5 the pivot lands at 640.
    const glm::vec2 lower = parent.rect.min + span * anchorMin + offsetMin;
    const glm::vec2 upper = parent.rect.min + span * anchorMax + offsetMax;
    const glm::vec2 size = upper - lower;
    const glm::vec2 at = lower + size * pivot + glm::vec2(now.position);
    const glm::mat3 turn = glm::mat3_cast(now.rotation);
    glm::mat3 toParent(1.f);
    // Takes the x and y parts of the 3D rotation's axes, so a tilt out of the plane shows as
    // foreshortening: 60 degrees about y halves the width.
    toParent[0] = glm::vec3(glm::vec2(turn[0]) * now.scale.x, 0.f);
    toParent[1] = glm::vec3(glm::vec2(turn[1]) * now.scale.y, 0.f);
    toParent[2] = glm::vec3(at, 1.f);

    // The pivot is the origin of the element's units, which is why rotation and scale leave it in
    // place.
    placed_.local = {-size * pivot, size * (glm::vec2(1.f) - pivot)};
    placed_.toCanvas = parent.toCanvas * toParent;
    placed_.invertible = std::abs(glm::determinant(placed_.toCanvas)) >= 1e-12f;
    // The identity is a mere filler for a collapsed element; check invertible before using it.
    placed_.fromCanvas = placed_.invertible ? glm::inverse(placed_.toCanvas) : glm::mat3(1.f);
    std::array<glm::vec2, 4> points = corners(placed_.local);
    for (glm::vec2& p : points)
        p = apply(placed_.toCanvas, p);
    placed_.bounds = boundsOf(points);

    used_ = now;
    parent_ = HandleBase(parent.owner);
    parentRevision_ = parent.revision;
    placedOnce_ = true;
    ++revision_;
}

Rect RectTransform::rect() const {
    return placement().bounds;
}

Rect RectTransform::localRect() const {
    return placement().local;
}

const glm::mat3& RectTransform::localToCanvas() const {
    return placement().toCanvas;
}

bool RectTransform::containsCanvasPoint(const glm::vec2& p) const {
    // Called to refresh placed_, which the test below reads.
    placement();
    return placedContains(p);
}

bool RectTransform::placedContains(const glm::vec2& p) const {
    // Takes the point back into element units, so a turned element is tested against its real
    // shape, not its bounding box.
    return placed_.invertible && placed_.local.contains(apply(placed_.fromCanvas, p));
}

Rect RectTransform::screenRect() const {
    const Canvas* c = canvas();
    if (!c) return {};
    const Placement& placed = placement();
    std::array<glm::vec2, 4> points = corners(placed.local);
    for (glm::vec2& p : points)
        if (!c->canvasToScreen(apply(placed.toCanvas, p), p)) return {};
    return boundsOf(points);
}

Canvas* RectTransform::canvas() const {
    return attached() ? Canvas::of(gameObject()) : nullptr;
}

int RectTransform::siblingIndex() const {
    return transform().siblingIndex();
}

void RectTransform::setSiblingIndex(int index) {
    transform().setSiblingIndex(index);
}

}  // namespace bc
