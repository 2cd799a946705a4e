#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class GameObject;
class PlayerWeaponObject;
class TypeRegistry;

// The picture on a selection panel's item button, drawn from the weapon's own primitive figure: each shape
// under the weapon (a throwable's: under the thing it throws) seen from the side, its outline as a
// rectangle of its colour (lightened to read on the dark button), the whole fitted into the icon's rect.
// Bare hands draw a fist. On the item button's icon, whose plain rectangle it hides once it has drawn.
class WeaponIcon final : public Behaviour {
    BC_COMPONENT(WeaponIcon, Behaviour)
  public:
    float lighten = 0.45f;      // how far each colour goes toward white
    float thinnest = 0.06f;     // a part is never drawn thinner than this share of the icon
    float margin = 0.08f;       // kept clear round the picture, as a share of the icon

    // A part of the picture: its centre and half size in the weapon's side view (x forward, y up), its colour.
    struct Part {
        glm::vec2 centre, half;
        Color color;
    };
    // The side view of what `weapon` looks like (empty for bare hands and for weapons of no shapes).
    static std::vector<Part> figure(const PlayerWeaponObject& weapon);
    int drawnParts() const { return drawn_; }

    void onUpdate() override;
    static void reflect(TypeRegistry& r);

  private:
    static void addShapes(const GameObject& root, std::vector<Part>& out);
    static std::vector<Part> fist();
    void draw(const std::vector<Part>& parts);

    Handle<PlayerWeaponObject> shown_;
    std::vector<Handle<GameObject>> made_;
    bool drewHands_ = false;
    int drawn_ = 0;
};

}  // namespace bc
