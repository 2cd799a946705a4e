/*
 * Turns one component field into JSON text and back, driven by the field's type description rather
 * than by code per field. Writing recurses through `write`, which follows lists and structs down
 * to plain values. Reading parses the text, tries it on a scratch component where the type can
 * create one, and only then writes to the real field. Failures in reading come back as false with
 * a message, exceptions included.
 */
#include "platform/data/FieldCodec.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/data/JsonDocument.h"
#include "platform/data/ValueReader.h"
#include "platform/data/WorldReferences.h"
#include "platform/scene/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/EventList.h"
#include "platform/scene/GameObject.h"

namespace bc {

namespace {

using nlohmann::json;

// Null stands for an empty handle, for a component not attached to an object, and for a target
// that is neither object nor component.
json refJson(const HandleBase& h) {
    const Trackable* t = h.raw();
    if (!t) return nullptr;
    // A component reference is written as its object's path: the field's type picks the component back.
    const auto* c = dynamic_cast<const Component*>(t);
    const GameObject* o =
        c ? (c->attached() ? &c->gameObject() : nullptr) : dynamic_cast<const GameObject*>(t);
    if (!o) return nullptr;
    return json{{"ref", WorldReferences::pathOf(*o)}};
}

json writeAction(const EventAction& a) {
    json action{{"target", refJson(a.target)}, {"operation", a.operation}};
    // The component and argument keys are left out when there is nothing to say, so an action
    // without an argument differs from one whose reference argument is null.
    if (a.component) action["component"] = a.component->name;
    switch (a.argument.kind) {
        case ArgKind::None:
            break;
        case ArgKind::Bool:
            action["argument"] = a.argument.b;
            break;
        case ArgKind::Int:
            action["argument"] = a.argument.i;
            break;
        case ArgKind::Float:
            action["argument"] = a.argument.f;
            break;
        case ArgKind::String:
            action["argument"] = a.argument.s;
            break;
        case ArgKind::Object:
        case ArgKind::Component:
            action["argument"] = refJson(a.argument.ref);
            break;
    }
    return action;
}

json writeActions(const EventList& list) {
    // Started as an array so that an empty list is written as [] and not as null.
    json out = json::array();
    for (const EventAction& a : list.actions)
        out.push_back(writeAction(a));
    return out;
}

// `p` must point at a value of exactly the kind that `type` describes: the casts are unchecked,
// and a mismatch would read the wrong memory.
json write(const FieldType& type, const void* p) {
    switch (type.kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(p);
        case FieldKind::Int:
            return *static_cast<const int*>(p);
        case FieldKind::Float:
            // The float is widened to a double, so 0.1 is written as 0.10000000149011612, which
            // narrows back to the same float.
            return *static_cast<const float*>(p);
        case FieldKind::String:
            return *static_cast<const std::string*>(p);
        case FieldKind::Vec2: {
            const auto& v = *static_cast<const glm::vec2*>(p);
            return json::array({v.x, v.y});
        }
        case FieldKind::Vec3: {
            const auto& v = *static_cast<const glm::vec3*>(p);
            return json::array({v.x, v.y, v.z});
        }
        case FieldKind::Vec4: {
            const auto& v = *static_cast<const glm::vec4*>(p);
            return json::array({v.x, v.y, v.z, v.w});
        }
        case FieldKind::Quat: {
            // Exact, where Euler angles would round.
            const auto& q = *static_cast<const glm::quat*>(p);
            return json::array({q.x, q.y, q.z, q.w});
        }
        case FieldKind::Color: {
            const auto& c = *static_cast<const Color*>(p);
            return json::array({c.r, c.g, c.b, c.a});
        }
        case FieldKind::Enum: {
            const int v = *static_cast<const int*>(p);
            // A value with no name in the enum's table, or a type with no table, falls through to
            // the plain number.
            if (type.enumType)
                if (const std::string_view n = type.enumType->nameOf(v); !n.empty()) return std::string(n);
            return v;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            return refJson(*static_cast<const HandleBase*>(p));
        case FieldKind::AssetRef: {
            const auto& a = *static_cast<const AssetRef*>(p);
            // An empty asset path is written as null, not as an empty string.
            return a.empty() ? json(nullptr) : json(a.path);
        }
        case FieldKind::List: {
            json out = json::array();
            // The list accessors take a mutable pointer; the cast is there to call them, and only
            // reading is done here.
            void* list = const_cast<void*>(p);
            const std::size_t n = type.list.size(list);
            for (std::size_t i = 0; i < n; ++i)
                out.push_back(write(*type.element, type.list.at(list, i)));
            return out;
        }
        case FieldKind::Struct: {
            // An object from the start, so a struct without fields gives {}. The JSON library
            // sorts keys, so the output does not follow field order.
            json out = json::object();
            for (const StructField& f : type.structType->fields)
                out[f.name] = write(*f.type, f.address(const_cast<void*>(p)));
            return out;
        }
        case FieldKind::EventList:
            return writeActions(*static_cast<const EventList*>(p));
    }
    return nullptr;
}

// `errors` must not be empty. Only the first entry is reported, with its JSON path in front unless
// the path is empty.
std::string firstError(const std::vector<LoadError>& errors) {
    const LoadError& e = errors.front();
    return e.path.empty() ? e.message : e.path + ": " + e.message;
}

}  // namespace

// The text is compact, on a single line.
std::string FieldCodec::fieldToJson(Component& component, const Field& field) {
    return write(*field.type, field.address(component)).dump();
}

// Returns true only after the real field has been read into. `error` may be null, in which case
// the reason is dropped.
bool FieldCodec::setFieldFromJson(Component& component, const Field& field, std::string_view jsonText,
                                  std::string* error) {
    try {
        std::vector<LoadError> errors;
        // The field's name stands where a file name would, as the source the errors refer to.
        const auto doc = JsonDocument::parse(jsonText, field.name, errors);
        if (!doc) {
            if (error) *error = firstError(errors);
            return false;
        }
        // References are looked up in the component's world; a component that is not attached has
        // none, so null is passed.
        WorldReferences refs(component.attached() ? &component.world() : nullptr);
        // A dry run into a fresh instance first, so a value that fails half way leaves the field untouched.
        if (const ComponentType& type = component.type(); type.create) {
            // A type that cannot create an instance skips this trial, and its field is read into
            // directly.
            std::unique_ptr<Component> scratch = type.create();
            std::string path;
            ValueReader({field.name, errors}, refs)
                .read(doc->root(), *field.type, field.address(*scratch), path);
            // Returning here also means the list is still empty when the real read starts, so any
            // error after it belongs to that read.
            if (!errors.empty()) {
                if (error) *error = firstError(errors);
                return false;
            }
        }
        std::string path;
        if (!ValueReader({field.name, errors}, refs)
                 .read(doc->root(), *field.type, field.address(component), path)) {
            if (error) *error = firstError(errors);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        // An exception thrown while parsing or reading ends as an ordinary refusal.
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace bc
