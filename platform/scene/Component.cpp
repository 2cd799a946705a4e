/*
 * Supplies the root of the component type chain, which has no base, and reaches the transform and
 * world through the owning object, so both need an attached component.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"

namespace bc {

ComponentType& Component::staticType() {
    static ComponentType t = [] {
        ComponentType c;
        c.name = "Component";
        return c;
    }();
    return t;
}

Transform& Component::transform() const {
    return owner_->transform();
}

World& Component::world() const {
    return owner_->world();
}

}  // namespace bc
