#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bc {

namespace {

// Turns down zero, negative, infinite and NaN sizes, since refresh divides by them and takes
// logarithms.
bool usable(const glm::vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && v.x > 0.f && v.y > 0.f;
}

// The rect less the insets (pixels, so divided by the scale; the UI service keeps them finite and not
// negative); never turned inside out.
Rect insetRect(const Rect& r, const ScreenInsets& in, float scale) {
    const glm::vec2 min = glm::min(r.min + glm::vec2(in.left, in.bottom) / scale, r.max);
    const glm::vec2 max = glm::max(r.max - glm::vec2(in.right, in.top) / scale, min);
    return {min, max};
}

}  // namespace

glm::vec2 Canvas::screenSize() const {
    if (usable(screenOverride_)) return screenOverride_;
    if (attached())
        if (const UiSystem* ui = world().service<UiSystem>()) {
            const glm::vec2 s = ui->screenSize();
            if (usable(s)) return s;
        }
    // The fixed last resort keeps the result finite and above zero even when the reference is not.
    return usable(referenceResolution) ? referenceResolution : glm::vec2(1280.f, 720.f);
}

void Canvas::refresh() const {
    Layout now;
    now.mode = renderMode;
    now.scale = scaleMode;
    if (renderMode == CanvasRenderMode::ScreenSpace) {
        now.screen = screenSize();
        if (attached())
            if (const UiSystem* ui = world().service<UiSystem>()) now.insets = ui->safeInsets();
        if (scaleMode == CanvasScaleMode::ScaleWithScreenSize) {
            now.reference = referenceResolution;
            now.match = matchWidthOrHeight;
        }
    } else {
        const RectTransform* own = attached() ? gameObject().getComponent<RectTransform>() : nullptr;
        now.ownSize = own ? own->sizeDelta() : referenceResolution;
        now.pivot = own ? own->pivot : glm::vec2(0.5f);
    }
    if (revision_ != 0 && now == layout_) return;
    layout_ = now;
    ++revision_;
    if (now.mode == CanvasRenderMode::WorldSpace) {
        scale_ = 1.f;
        rect_ = {{0.f, 0.f}, now.ownSize};
        safe_ = rect_;
        return;
    }
    scale_ = 1.f;
    if (now.scale == CanvasScaleMode::ScaleWithScreenSize && usable(now.reference)) {
        // Blend in log space: a screen twice as wide and half as tall at match 0.5 keeps the scale at 1.
        const float m = std::isfinite(now.match) ? std::clamp(now.match, 0.f, 1.f) : 0.5f;
        const float logW = std::log2(now.screen.x / now.reference.x);
        const float logH = std::log2(now.screen.y / now.reference.y);
        scale_ = std::exp2(logW + (logH - logW) * m);
    }
    rect_ = {{0.f, 0.f}, now.screen / scale_};
    safe_ = insetRect(rect_, now.insets, scale_);
}

float Canvas::scaleFactor() const {
    refresh();
    return scale_;
}

Rect Canvas::rect() const {
    refresh();
    return rect_;
}

Rect Canvas::safeRect() const {
    refresh();
    return safe_;
}

std::uint64_t Canvas::revision() const {
    refresh();
    return revision_;
}

glm::vec3 Canvas::canvasToWorld(const glm::vec2& p) const {
    refresh();
    if (renderMode == CanvasRenderMode::ScreenSpace) return {p * scale_, 0.f};
    // Canvas units start at the lower left but the object's origin is the pivot: at size 200 by
    // 100 and pivot 0.5, (0, 0) becomes (-100, -50).
    const glm::vec2 local = p - layout_.pivot * rect_.max;
    return transform().transformPoint({local, 0.f});
}

glm::mat4 Canvas::canvasToWorldMatrix() const {
    refresh();
    glm::mat4 shift(1.f);
    shift[3] = glm::vec4(-layout_.pivot * rect_.max, 0.f, 1.f);
    return transform().localToWorld() * shift;
}

Camera* Canvas::eventCamera() const {
    if (Camera* c = worldCamera.get()) return c;
    return attached() ? Camera::main(world()) : nullptr;
}

bool Canvas::screenToCanvas(const glm::vec2& pixel, glm::vec2& out) const {
    refresh();
    if (renderMode == CanvasRenderMode::ScreenSpace) {
        out = pixel / scale_;
        return true;
    }
    const Camera* cam = eventCamera();
    if (!cam) return false;
    const glm::vec2 screen = screenSize();
    const Ray ray = cam->screenPointToRay(pixel.x, pixel.y, screen.x, screen.y);
    // Meet the canvas plane (its object's local z = 0) in the object's own frame, so scale counts.
    const Transform& t = transform();
    const glm::vec3 o = t.inverseTransformPoint(ray.origin);
    // Subtracting two transformed points cancels the translation and leaves a direction.
    const glm::vec3 d = t.inverseTransformPoint(ray.origin + ray.direction) - o;
    // A ray nearly parallel to the plane would make the division below blow up.
    if (std::abs(d.z) < 1e-9f) return false;
    const float along = -o.z / d.z;
    // Negative means the plane lies behind the ray's start; the negated test turns NaN away too.
    if (!(along >= 0.f)) return false;
    const glm::vec3 hit = o + d * along;
    out = glm::vec2(hit) + layout_.pivot * rect_.max;
    return true;
}

bool Canvas::canvasToScreen(const glm::vec2& p, glm::vec2& out) const {
    refresh();
    if (renderMode == CanvasRenderMode::ScreenSpace) {
        out = p * scale_;
        return true;
    }
    const Camera* cam = eventCamera();
    if (!cam) return false;
    const glm::vec2 screen = screenSize();
    const glm::vec3 s = cam->worldToScreenPoint(canvasToWorld(p), screen.x, screen.y);
    if (!(s.z > 0.f)) return false;
    out = glm::vec2(s);
    return true;
}

Canvas* Canvas::of(const GameObject& object) {
    return object.getComponentInParent<Canvas>(true);
}

void Canvas::onEnable() {
    if (UiSystem* ui = world().service<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = world().service<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace bc
