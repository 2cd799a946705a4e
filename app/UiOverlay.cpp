#include "app/UiOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/OverlayPainter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/MinimapDisplay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bc {

namespace {

// Where a radial fill starts, by its origin (bottom, right, top, left), in degrees from +x.
constexpr float kRadialStart[4] = {-90.f, 0.f, 90.f, 180.f};

}  // namespace

void UiOverlay::paint(OverlayPainter& painter, int, int) {
    const UiSystem* ui = world_.service<UiSystem>();
    if (!ui) return;
    for (const Canvas* canvas : ui->canvases()) {
        if (canvas->renderMode != CanvasRenderMode::ScreenSpace) continue;
        const float scale = canvas->scaleFactor();
        // Under the notch and the rounded corners only full-screen backdrops are drawn: a drawer closed
        // beyond the safe area's edge stays out of sight, and other fills are cut at that edge.
        const Rect safe{canvas->safeRect().min * scale, canvas->safeRect().max * scale};
        const Rect whole{canvas->rect().min * scale, canvas->rect().max * scale};
        UiSystem::elements(*canvas, elements_);
        for (const UiSystem::Element& e : elements_) {
            // A turned element is drawn upright at its own size; a radial fill starts turned with it (the
            // slots of an ammunition ring are one pie each, turned round the ring).
            const glm::vec2 axisX(e.toCanvas[0]), axisY(e.toCanvas[1]);
            const glm::vec2 centre(e.toCanvas * glm::vec3(e.local.center(), 1.f));
            const glm::vec2 half = 0.5f * e.local.size() * glm::vec2(glm::length(axisX), glm::length(axisY));
            const Rect r{(centre - half) * scale, (centre + half) * scale};
            const Rect& clip = e.rect->fullScreen ? whole : safe;
            if (r.max.x <= clip.min.x || r.min.x >= clip.max.x || r.max.y <= clip.min.y || r.min.y >= clip.max.y)
                continue;
            const float turn = glm::degrees(std::atan2(axisX.y, axisX.x));
            GameObject& o = *e.object;
            if (auto* image = o.getComponent<Image>(); image && image->enabled()) {
                const Color c = image->drawColor();  // the canvas groups' alpha is in it
                if (image->fillMethod == ImageFillMethod::Radial360) {
                    const int origin = std::clamp(image->fillOrigin, 0, 3);
                    painter.pie(r.min, r.max, c, image->fill(), kRadialStart[origin] + turn,
                                image->fillClockwise);
                } else {
                    const Rect f = image->filledRect(r);
                    painter.rect(glm::max(f.min, clip.min), glm::min(f.max, clip.max), c);
                }
            }
            if (auto* map = o.getComponent<MinimapDisplay>(); map && map->showing())
                painter.texture(map->textureName, r.min, r.max, {1.f, 1.f, 1.f, e.alpha});
            if (auto* text = o.getComponent<Text>(); text && text->enabled() && !text->text.empty()) {
                const Color c = text->drawColor();
                const int size =
                    std::max(1, static_cast<int>(static_cast<float>(text->fontSize) * scale + 0.5f));
                painter.text(text->text, size, r.min, r.max, text->alignmentPoint(), c);
            }
        }
    }
}

}  // namespace bc
