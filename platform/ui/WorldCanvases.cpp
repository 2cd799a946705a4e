/*
 * Turns camera-facing world canvases and paints their elements, walking the UiSystem's canvas list
 * in draw order for both jobs. The constructor hooks the turning into the render phase and offers
 * this object as the world's panel source; the destructor withdraws both.
 */
#include "platform/ui/WorldCanvases.h"

#include "platform/render/Camera.h"
#include "platform/render/gl/WorldPanelPainter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bc {

namespace {

bool worldSpace(const Canvas& c) {
    return c.renderMode == CanvasRenderMode::WorldSpace;
}

// Element units to its canvas's units, as a matrix of the plane.
glm::mat4 planeOf(const glm::mat3& toCanvas) {
    // Widens a 2D affine matrix to 3D: the axes keep their columns, the translation moves from
    // column 2 to column 3, and z is untouched. With plain axes and a translation of (30, 40), the
    // point (5, 0) lands on (35, 40, 0).
    glm::mat4 m(1.f);
    m[0] = glm::vec4(toCanvas[0].x, toCanvas[0].y, 0.f, 0.f);
    m[1] = glm::vec4(toCanvas[1].x, toCanvas[1].y, 0.f, 0.f);
    m[3] = glm::vec4(toCanvas[2].x, toCanvas[2].y, 0.f, 1.f);
    return m;
}

}  // namespace

WorldCanvases::WorldCanvases(World& world) : world_(world), self_(std::make_shared<WorldCanvases*>(this)) {
    elements_.reserve(16);
    // The hook holds the shared pointer, not `this`, so after destruction it finds null and does
    // nothing.
    world_.addHook(FramePhase::Render, [self = self_](World&) {
        if (*self) (*self)->faceCameras();
    });
    world_.setService<WorldPanelSource>(this);
}

WorldCanvases::~WorldCanvases() {
    *self_ = nullptr;
    // Another source may have taken the slot since; only our own entry is cleared.
    if (world_.service<WorldPanelSource>() == this) world_.setService<WorldPanelSource>(nullptr);
}

void WorldCanvases::faceCameras() {
    const UiSystem* ui = world_.service<UiSystem>();
    if (!ui) return;
    for (Canvas* canvas : ui->canvases()) {
        if (!worldSpace(*canvas) || !canvas->faceCamera) continue;
        // Copying the rotation keeps the panel parallel to the view plane, wherever it stands.
        // Without a camera it keeps its rotation.
        if (const Camera* cam = canvas->eventCamera())
            canvas->transform().setRotation(cam->transform().rotation());
    }
}

void WorldCanvases::paintPanels(WorldPanelPainter& painter, const Camera& camera) {
    const UiSystem* ui = world_.service<UiSystem>();
    if (!ui) return;
    for (const Canvas* canvas : ui->canvases()) {
        if (!worldSpace(*canvas) || !camera.drawsLayer(canvas->gameObject().layer())) continue;
        const glm::mat4 toWorld = canvas->canvasToWorldMatrix();
        UiSystem::elements(*canvas, elements_);
        for (const UiSystem::Element& e : elements_) {
            // The plane is set before drawing, as the rects below are in the element's own units.
            painter.setPlane(toWorld * planeOf(e.toCanvas));
            const GameObject& o = *e.object;
            if (const auto* image = o.getComponent<Image>(); image && image->enabled()) {
                const Rect f = image->filledRect(e.local);
                painter.rect(f.min, f.max, image->drawColor());
            }
            if (const auto* text = o.getComponent<Text>(); text && text->enabled() && !text->text.empty())
                painter.text(text->text, static_cast<float>(text->fontSize), e.local.min, e.local.max,
                             text->alignmentPoint(), text->drawColor());
        }
    }
}

}  // namespace bc
