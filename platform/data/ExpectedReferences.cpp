/*
 * Walks the objects of a world, skipping templates, and reports each field marked as expected
 * whose value is empty. For each component it climbs from the concrete type through its bases, so
 * inherited fields are checked too, after the type's own.
 */
#include "platform/data/ExpectedReferences.h"

#include "platform/runtime/Handle.h"
#include "platform/scene/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// Kinds not listed here have no empty state, so an expected number or bool is never reported.
bool isEmpty(const FieldType& type, void* value) {
    switch (type.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            return static_cast<HandleBase*>(value)->raw() == nullptr;
        case FieldKind::AssetRef:
            return static_cast<AssetRef*>(value)->path.empty();
        case FieldKind::List:
            return type.list.size(value) == 0;
        default:
            return false;
    }
}

// Built from the object upwards, each parent put in front: Button, then Panel/Button, then
// Canvas/Panel/Button.
std::string pathOf(const GameObject& o) {
    std::string path = o.name();
    for (const Transform* p = o.transform().parent(); p; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

}  // namespace

std::vector<std::string> ExpectedReferences::emptyIn(const World& world) {
    std::vector<std::string> lines;
    for (const GameObject* o : world.objects()) {
        if (o->isTemplate()) continue;
        for (const auto& c : o->components()) {
            for (const ComponentType* t = &c->type(); t; t = t->base) {
                for (const Field& f : t->fields) {
                    if (!f.expected || !isEmpty(*f.type, f.address(*c))) continue;
                    // The type named is the component's concrete one, even when a base declares
                    // the field.
                    lines.push_back(pathOf(*o) + ": " + c->type().name + "." + f.name + " is left empty");
                }
            }
        }
    }
    return lines;
}

}  // namespace bc
