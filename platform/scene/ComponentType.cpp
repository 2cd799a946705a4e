/*
 * Keeps each component type's fields, operations and checks, and finds members by name. The add
 * functions fill a vector and, for members, an index from name to position; the find functions
 * read that index on the type itself and then on each base in turn. The rest turns kinds and
 * argument lists into text for messages.
 */
#include "platform/scene/ComponentType.h"

namespace bc {

const Operation* ComponentType::findOperation(std::string_view n) const {
    for (const ComponentType* t = this; t; t = t->base) {
        auto it = t->opIndex_.find(n);
        // Points into the operations vector, so a later addOperation() that makes the vector grow
        // can leave it dangling.
        if (it != t->opIndex_.end()) return &t->operations[it->second];
    }
    return nullptr;
}

const Field* ComponentType::findField(std::string_view n) const {
    for (const ComponentType* t = this; t; t = t->base) {
        auto it = t->fieldIndex_.find(n);
        if (it != t->fieldIndex_.end()) return &t->fields[it->second];
    }
    return nullptr;
}

void ComponentType::addOperation(Operation op) {
    auto it = opIndex_.find(op.name);
    // A name registered again is overwritten in its old slot, so its index and pointers to it stay
    // valid and show the new definition.
    if (it != opIndex_.end()) {
        operations[it->second] = std::move(op);
        return;
    }
    // Must come before the push: size() is still the slot the new operation will take (2 when two
    // exist), and op.name is copied before op is moved from.
    opIndex_.emplace(op.name, operations.size());
    operations.push_back(std::move(op));
}

void ComponentType::addCheck(ComponentCheck check) {
    if (!check) return;
    // Checks are plain function pointers, so the same function compares equal and is kept once.
    for (ComponentCheck c : checks)
        if (c == check) return;
    checks.push_back(check);
}

void ComponentType::addSceneCheck(SceneCheck check) {
    if (!check) return;
    for (SceneCheck c : sceneChecks)
        if (c == check) return;
    sceneChecks.push_back(check);
}

std::size_t ComponentType::addField(Field f) {
    auto it = fieldIndex_.find(f.name);
    if (it != fieldIndex_.end()) {
        fields[it->second] = std::move(f);
        // Replacing keeps the old position, so the returned index is right for new and repeated
        // names alike.
        return it->second;
    }
    fieldIndex_.emplace(f.name, fields.size());
    fields.push_back(std::move(f));
    return fields.size() - 1;
}

std::string_view argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "none";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
        case ArgKind::Component:
            return "component";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "?";
}

std::string argumentsText(const Operation& op) {
    // Only a count of one takes the singular: "1 argument (bool)", but "0 arguments ()".
    std::string s = std::to_string(op.arity()) + (op.arity() == 1 ? " argument (" : " arguments (");
    for (std::size_t i = 0; i < op.arity(); ++i) {
        if (i) s += ", ";
        s += argKindName(op.params[i]);
    }
    return s + ")";
}

std::string_view fieldKindName(FieldKind k) {
    switch (k) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::Vec2:
            return "vec2";
        case FieldKind::Vec3:
            return "vec3";
        case FieldKind::Vec4:
            return "vec4";
        case FieldKind::Color:
            return "color";
        case FieldKind::Quat:
            return "quaternion";
        case FieldKind::Enum:
            return "enum";
        case FieldKind::ObjectRef:
            return "object reference";
        case FieldKind::ComponentRef:
            return "component reference";
        case FieldKind::AssetRef:
            return "asset reference";
        case FieldKind::List:
            return "list";
        case FieldKind::Struct:
            return "struct";
        case FieldKind::EventList:
            return "event list";
    }
    return "?";
}

}  // namespace bc
