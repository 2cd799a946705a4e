/*
 * Re-points the references held by a copied component from originals to their copies. It walks the
 * field descriptors of the component, descends into lists, structs and event lists, and looks up
 * each handle in the map. The map must be filled before this runs, since a handle whose original
 * is not in it stays as it is.
 */
#include "platform/scene/ReferenceMap.h"

#include "platform/scene/Component.h"
#include "platform/scene/EventList.h"

namespace bc {

namespace {

void remapValue(const ReferenceMap& map, const FieldType& type, void* value) {
    switch (type.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            auto& h = *static_cast<HandleBase*>(value);
            if (Trackable* copy = map.find(h.raw())) h = HandleBase(copy);
            break;
        }
        case FieldKind::List: {
            const std::size_t n = type.list.size(value);
            for (std::size_t i = 0; i < n; ++i)
                remapValue(map, *type.element, type.list.at(value, i));
            break;
        }
        case FieldKind::Struct:
            for (const StructField& f : type.structType->fields)
                remapValue(map, *f.type, f.address(value));
            break;
        case FieldKind::EventList:
            // Both the target and an object or component argument can lead into the copied
            // hierarchy.
            for (EventAction& a : static_cast<EventList*>(value)->actions) {
                if (Trackable* copy = map.find(a.target.raw()))
                    static_cast<HandleBase&>(a.target) = HandleBase(copy);
                if (a.argument.kind == ArgKind::Object || a.argument.kind == ArgKind::Component)
                    if (Trackable* copy = map.find(a.argument.ref.raw())) a.argument.ref = HandleBase(copy);
            }
            break;
        default:
            break;
    }
}

}  // namespace

void ReferenceMap::remap(Component& copy) const {
    // Climbs the base types so that inherited fields are re-pointed too.
    for (const ComponentType* t = &copy.type(); t; t = t->base)
        for (const Field& f : t->fields)
            remapValue(*this, *f.type, f.address(copy));
}

}  // namespace bc
