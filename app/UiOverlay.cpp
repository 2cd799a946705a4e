#include "app/UiOverlay.h"

#include <algorithm>

#include "platform/render/gl/OverlayPainter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/MinimapDisplay.h"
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
        UiSystem::elements(*canvas, elements_);
        for (const UiSystem::Element& e : elements_) {
            const glm::vec3 a = e.toCanvas * glm::vec3(e.local.min, 1.f);
            const glm::vec3 b = e.toCanvas * glm::vec3(e.local.max, 1.f);
            Rect r{glm::min(glm::vec2(a), glm::vec2(b)) * scale,
                   glm::max(glm::vec2(a), glm::vec2(b)) * scale};
            GameObject& o = *e.object;
            if (auto* image = o.getComponent<Image>(); image && image->enabled()) {
                const Color c = image->drawColor();  // the canvas groups' alpha is in it
                if (image->fillMethod == ImageFillMethod::Radial360) {
                    const int origin = std::clamp(image->fillOrigin, 0, 3);
                    painter.pie(r.min, r.max, c, image->fill(), kRadialStart[origin], image->fillClockwise);
                } else {
                    const Rect f = image->filledRect(r);
                    painter.rect(f.min, f.max, c);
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
