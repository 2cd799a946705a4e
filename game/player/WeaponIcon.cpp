/*
 * Draws an item button's picture as a set of flat, coloured UI rectangles. Each update compares
 * the weapon on the parent item with what was drawn last, and only a difference leads to a redraw.
 * The parts come from the weapon's meshes or from a fixed fist, in arbitrary units, and the
 * drawing step scales them to the icon and replaces the earlier child objects. The remembered
 * weapon, the bare-hands flag and the part count together decide whether the picture is current.
 */
#include "game/player/WeaponIcon.h"

#include <algorithm>
#include <cmath>

#include "game/player/PlayerWeaponObject.h"
#include "game/player/WS_InventoryItem.h"
#include "platform/data/SceneLoader.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bc {

namespace {

constexpr Color kSkin{0.86f, 0.66f, 0.5f, 1.f};
constexpr Color kKnuckle{0.62f, 0.42f, 0.3f, 1.f};

}  // namespace

void WeaponIcon::reflect(TypeRegistry& r) {
    using T = WeaponIcon;
    r.add<T>().field<&T::lighten>("lighten").field<&T::thinnest>("thinnest").field<&T::margin>("margin");
}

// Each shape's matrix is taken into the root's space, so where the weapon stands or how it is
// turned does not affect the picture. The root's z becomes the picture's x, its y stays y, and its
// x is dropped.
void WeaponIcon::addShapes(const GameObject& root, std::vector<Part>& out) {
    const glm::mat4 toRoot = root.transform().worldToLocal();
    for (const MeshRenderer* m : root.getComponentsInChildren<MeshRenderer>(true)) {
        const glm::mat4 box = toRoot * m->gameObject().transform().localToWorld();
        const glm::vec3 c(box[3]);
        // The unit shape's extent along the root's y and z: half the sum of its axes' reach.
        glm::vec3 half(0.f);
        // Summing absolute axis components gives the box that encloses the shape even when it is
        // rotated. An unrotated shape scaled to (0.1, 0.2, 0.8) gets half = (0.05, 0.1, 0.4), so
        // its part is 0.4 by 0.1 in half sizes.
        for (int a = 0; a < 3; ++a)
            half += glm::abs(glm::vec3(box[a])) * 0.5f;
        const MeshRenderer& shape = *m;
        const Color col = shape.overrideColor ? shape.color : Color{0.6f, 0.6f, 0.62f, 1.f};
        out.push_back({{c.z, c.y}, {half.z, half.y}, col});
    }
}

// The thrown object's template is consulted only when the weapon has no mesh shapes of its own.
std::vector<WeaponIcon::Part> WeaponIcon::figure(const PlayerWeaponObject& weapon) {
    std::vector<Part> parts;
    addShapes(weapon.gameObject(), parts);
    if (parts.empty() && !weapon.ThrowablePrefab.empty())
        if (SceneLoader* loader = weapon.world().service<SceneLoader>())
            if (const GameObject* thrown = loader->loadTemplate(weapon.ThrowablePrefab.path)) addShapes(*thrown, parts);
    return parts;
}

// A fist from the side: the back of the hand, four knuckles, the thumb.
std::vector<WeaponIcon::Part> WeaponIcon::fist() {
    std::vector<Part> p{{{0.f, 0.f}, {0.32f, 0.26f}, kSkin}, {{-0.12f, -0.34f}, {0.2f, 0.1f}, kSkin}};
    // The knuckle centres fall at y = 0.2, 0.065, -0.07 and -0.205. Each is 0.11 high on a step of
    // 0.135, which leaves a gap of 0.025 between them.
    for (int k = 0; k < 4; ++k)
        p.push_back({{0.36f, 0.2f - 0.135f * static_cast<float>(k)}, {0.08f, 0.055f}, kKnuckle});
    return p;
}

void WeaponIcon::onUpdate() {
    const WS_InventoryItem* item = gameObject().getComponentInParent<WS_InventoryItem>();
    if (!item) return;
    const PlayerWeaponObject* w = item->PWO.get();
    const bool hands = !w || w->isBareHands();
    // The fist is drawn once and kept while the hands stay bare. A weapon counts as drawn only if
    // it produced parts, so an empty figure is tried again on the next update.
    if (hands ? drewHands_ : (shown_.get() == w && !drewHands_ && drawn_ > 0)) return;
    shown_ = Handle<PlayerWeaponObject>(const_cast<PlayerWeaponObject*>(w));
    drewHands_ = hands;
    draw(hands ? fist() : figure(*w));
}

void WeaponIcon::draw(const std::vector<Part>& parts) {
    for (const Handle<GameObject>& h : made_)
        if (GameObject* o = h.get()) world().destroy(*o);
    made_.clear();
    drawn_ = 0;
    if (parts.empty()) return;
    glm::vec2 lo(parts[0].centre - parts[0].half), hi(parts[0].centre + parts[0].half);
    for (const Part& p : parts) {
        lo = glm::min(lo, p.centre - p.half);
        hi = glm::max(hi, p.centre + p.half);
    }
    // The floor keeps the division below from hitting zero when the parts have no extent.
    const glm::vec2 size = glm::max(hi - lo, glm::vec2(1e-4f));
    // One scale for both axes, so the figure keeps its shape; centred.
    const float room = 1.f - 2.f * margin;
    // With margin 0.08 the room is 0.84, so a figure 2 wide and 0.5 high gets scale 0.42 and fills
    // 0.84 by 0.21 of the icon.
    const float scale = room / std::max(size.x, size.y);
    const glm::vec2 mid = (lo + hi) * 0.5f;
    for (const Part& p : parts) {
        const glm::vec2 c = glm::vec2(0.5f) + (p.centre - mid) * scale;
        const glm::vec2 h = glm::max(p.half * scale, glm::vec2(thinnest * 0.5f));
        GameObject& o = world().createObject("IconPart");
        o.setLayer(gameObject().layer());
        o.transform().setParent(&transform(), false);
        RectTransform& r = o.addComponent<RectTransform>();
        // The rectangle is held entirely in anchors, as shares of the icon, with zero offsets, so
        // the picture resizes with it. The clamp keeps a part that was thickened at the edge
        // inside the icon.
        r.anchorMin = glm::clamp(c - h, glm::vec2(0.f), glm::vec2(1.f));
        r.anchorMax = glm::clamp(c + h, glm::vec2(0.f), glm::vec2(1.f));
        r.offsetMin = r.offsetMax = glm::vec2(0.f);
        Image& image = o.addComponent<Image>();
        // The pieces lie over the button and must not catch the presses meant for it.
        image.raycastTarget = false;
        const Color& k = p.color;
        // Each channel covers the share `lighten` of its distance to 1: at 0.45, a value of 0.6
        // becomes 0.6 + 0.4 * 0.45 = 0.78.
        image.color = {k.r + (1.f - k.r) * lighten, k.g + (1.f - k.g) * lighten, k.b + (1.f - k.b) * lighten, 1.f};
        made_.push_back(Handle<GameObject>(&o));
        ++drawn_;
    }
    // The button's plain rectangle gives way to the picture.
    if (Image* plain = gameObject().getComponent<Image>()) plain->color.a = 0.f;
}

}  // namespace bc
