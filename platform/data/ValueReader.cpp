/*
 * Turns JSON values into the memory of component fields, guided by the type descriptions of those
 * fields. Reading starts from a component's fields, switches on the kind of each value and calls
 * itself again for list elements and struct members, so nested data follows the same route.
 * References, assets and component type names are handed to the ReferenceSink, while faults go to
 * the JsonReader under one path string shared by the nested calls. Event actions need a fixed
 * order: component type, then operation, then target and argument, because the last two depend on
 * what the operation step stored.
 */
#include "platform/data/ValueReader.h"

#include <cmath>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/data/JsonFile.h"
#include "platform/data/ReferenceSink.h"
#include "platform/scene/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/EventList.h"
#include "platform/scene/Transform.h"

namespace bc {

namespace {

// The count must match exactly. Elements before a bad one are already written when this returns
// false: [1, "x", 3] leaves 1 in out[0], so out holds no usable result after a failure.
bool readFloats(const JsonValue& v, float* out, std::size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].number_float();
    }
    return true;
}

// Leaves out untouched when it returns false.
bool readInt(const JsonValue& v, int& out) {
    if (v.is_number_integer()) {
        const auto n = v.integer();
        // The range is tested before the cast, which would otherwise turn a number such as
        // 3000000000 into a different int.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (v.is_number_float()) {
        // 3.0 is an integer to a designer; 3.5 is not.
        const double d = v.number();
        // Both tests guard the cast, which is undefined for values an int can't hold. NaN fails
        // the first because it never equals itself, and infinity fails the second.
        if (std::floor(d) != d || std::abs(d) > 2147483647.0) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

bool readColor(const JsonValue& v, Color& c) {
    // Alpha starts at 1, so [r, g, b] and an object without "a" both give an opaque colour.
    float f[4] = {1.f, 1.f, 1.f, 1.f};
    if (v.is_array()) {
        if (v.size() != 3 && v.size() != 4) return false;
        if (!readFloats(v, f, v.size())) return false;
    } else if (v.is_object()) {
        static constexpr const char* keys[] = {"r", "g", "b", "a"};
        std::size_t seen = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            auto it = v.find(keys[i]);
            if (!it) {
                // Red, green and blue are required; a missing alpha keeps the default.
                if (i < 3) return false;
                continue;
            }
            if (!it->is_number()) return false;
            f[i] = it->number_float();
            ++seen;
        }
        // Catches foreign keys by counting: {"r", "g", "b", "x"} has four members but only three
        // were recognised, so it is refused.
        if (seen != v.size()) return false;
    } else {
        return false;
    }
    c = Color{f[0], f[1], f[2], f[3]};
    return true;
}

std::string enumChoices(const EnumType& e) {
    std::string s = "one of ";
    for (std::size_t i = 0; i < e.values.size(); ++i) {
        if (i) s += ", ";
        s += '"' + e.values[i].first + '"';
    }
    return s + " (or its number)";
}

const char* argExpectation(ArgKind k) {
    switch (k) {
        case ArgKind::Bool:
            return "true or false";
        case ArgKind::Int:
            return "an integer";
        case ArgKind::Float:
            return "a number";
        case ArgKind::String:
            return "a string";
        case ArgKind::Object:
        case ArgKind::Component:
            return "a reference {\"ref\": \"path\"} or {\"ref\": \"#id\"}";
        case ArgKind::None:
            break;
    }
    return "no argument";
}

}  // namespace

// Fields are looked up on the component's own type, and a field the JSON doesn't mention keeps the
// value it had. That lets several blocks be laid over one component in turn.
bool ValueReader::readFields(const JsonValue& fields, Component& component, std::string& path) {
    return reader_.eachMember(fields, path, "an object of field values",
                              [&](std::string_view name, const JsonValue& value) {
                                  return readField(component.type(), name, value, component, path);
                              });
}

// The type must be one that describes this component, since the field it finds is asked for its
// address inside the component and that memory is then written to.
bool ValueReader::readField(const ComponentType& type, std::string_view name, const JsonValue& value,
                            Component& component, std::string& path) {
    const Field* f = type.findField(name);
    if (!f) {
        reader_.fail(path, "unknown field \"" + std::string(name) + "\" of " + type.name);
        return false;
    }
    return read(value, *f->type, f->address(component), path);
}

// A null clears the slot at once. Anything else goes to the sink together with the slot itself;
// SceneCompiler's pending records hold such slot pointers, so the memory behind a slot must not
// move before the file is resolved.
bool ValueReader::readReference(const JsonValue& v, HandleBase& slot, const ComponentType* component,
                                bool storeComponent, std::string& path) {
    if (v.is_null()) {
        slot.reset();
        return true;
    }
    // Stays null for every wrong shape (extra key, value that is not a string, empty string), so
    // they all end in the same message below.
    const JsonValue* ref = nullptr;
    if (v.is_object() && v.size() == 1) {
        auto it = v.find("ref");
        if (it && it->is_string() && !it->string().empty()) ref = &*it;
    }
    if (!ref)
        return reader_.expected(v, path, "a reference {\"ref\": \"path\"} or {\"ref\": \"#id\"}, or null");
    std::string error;
    if (!refs_.reference(ref->string(), slot, component, storeComponent, path, error)) {
        reader_.fail(path, std::move(error));
        return false;
    }
    return true;
}

// dst is untyped and the casts below are unchecked: it must point at an object of exactly the C++
// type that type.kind stands for.
bool ValueReader::read(const JsonValue& v, const FieldType& type, void* dst, std::string& path) {
    const JsonReader& r = reader_;
    switch (type.kind) {
        case FieldKind::Bool:
            if (!v.is_boolean()) return r.expected(v, path, "true or false");
            *static_cast<bool*>(dst) = v.boolean();
            return true;
        case FieldKind::Int:
            return readInt(v, *static_cast<int*>(dst)) || r.expected(v, path, "an integer");
        case FieldKind::Float:
            if (!v.is_number()) return r.expected(v, path, "a number");
            *static_cast<float*>(dst) = v.number_float();
            return true;
        case FieldKind::String:
            if (!v.is_string()) return r.expected(v, path, "a string");
            *static_cast<std::string*>(dst) = std::string(v.string());
            return true;
        case FieldKind::Vec2:
            // The components of a glm vector lie side by side, so the address of the first one
            // serves as an array of floats.
            return readFloats(v, &(*static_cast<glm::vec2*>(dst))[0], 2) ||
                   r.expected(v, path, "an array of 2 numbers");
        case FieldKind::Vec3:
            return readFloats(v, &(*static_cast<glm::vec3*>(dst))[0], 3) ||
                   r.expected(v, path, "an array of 3 numbers");
        case FieldKind::Vec4:
            return readFloats(v, &(*static_cast<glm::vec4*>(dst))[0], 4) ||
                   r.expected(v, path, "an array of 4 numbers");
        case FieldKind::Quat:
            return readQuat(v, dst, path);
        case FieldKind::Color:
            return readColor(v, *static_cast<Color*>(dst)) ||
                   r.expected(v, path,
                              "a colour [r, g, b, a] or {\"r\": .., \"g\": .., \"b\": .., \"a\": ..}");
        case FieldKind::Enum:
            return readEnum(v, type, dst, path);
        case FieldKind::ObjectRef:
            // An object reference asks for no particular component; the component reference below
            // passes the type wanted and asks for the component itself to be stored.
            return readReference(v, *static_cast<HandleBase*>(dst), nullptr, false, path);
        case FieldKind::ComponentRef:
            return readReference(v, *static_cast<HandleBase*>(dst), type.componentType, true, path);
        case FieldKind::AssetRef:
            return readAsset(v, type, dst, path);
        case FieldKind::List:
            return readList(v, type, dst, path);
        case FieldKind::Struct:
            return readStruct(v, type, dst, path);
        case FieldKind::EventList:
            return readActions(v, dst, path);
    }
    // Reached only by a kind without a case above, since each case returns.
    return r.expected(v, path, "a value of a known kind");
}

// The length of the array chooses the form: three numbers are Euler angles in degrees, four are a
// quaternion.
bool ValueReader::readQuat(const JsonValue& v, void* dst, const std::string& path) {
    float f[4];
    if (v.is_array() && v.size() == 3 && readFloats(v, f, 3)) {
        *static_cast<glm::quat*>(dst) = Transform::fromEuler({f[0], f[1], f[2]});
        return true;
    }
    // The file puts w last but the glm constructor takes it first, so f[3] moves to the front: [0,
    // 0, 0, 1] becomes quat(1, 0, 0, 0), which is no rotation.
    if (v.is_array() && v.size() == 4 && readFloats(v, f, 4)) {
        *static_cast<glm::quat*>(dst) = glm::quat(f[3], f[0], f[1], f[2]);
        return true;
    }
    return reader_.expected(v, path, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
}

// Accepts a listed name or a number. A number must belong to a named value unless the type lists
// none: with values 0 and 1, both 1 and 1.0 are read as 1, while 7 is refused. The result is
// written as an int, so the enum behind dst must be stored as one.
bool ValueReader::readEnum(const JsonValue& v, const FieldType& type, void* dst, const std::string& path) {
    const EnumType* e = type.enumType;
    int n = 0;
    if (v.is_string() && e) {
        if (const int* value = e->find(v.string())) {
            *static_cast<int*>(dst) = *value;
            return true;
        }
    } else if (readInt(v, n) && (!e || e->values.empty() || !e->nameOf(n).empty())) {
        *static_cast<int*>(dst) = n;
        return true;
    }
    return reader_.expected(v, path, e ? enumChoices(*e) : std::string("an enumeration value"));
}

bool ValueReader::readAsset(const JsonValue& v, const FieldType& type, void* dst, const std::string& path) {
    auto& a = *static_cast<AssetRef*>(dst);
    if (v.is_null()) {
        a.path.clear();
        return true;
    }
    if (!v.is_string())
        return reader_.expected(v, path, "an asset path (relative to the assets folder) or null");
    std::string error;
    // An empty path means no asset and is stored without asking the sink. The field is assigned
    // only after the sink accepts, so a refused path leaves the old one in place.
    if (!v.string().empty() && !refs_.asset(v.string(), type.assetKind, error)) {
        reader_.fail(path, std::move(error));
        return false;
    }
    a.path = std::string(v.string());
    return true;
}

bool ValueReader::readList(const JsonValue& v, const FieldType& type, void* dst, std::string& path) {
    if (!v.is_array()) return reader_.expected(v, path, "an array");
    // The array sets the list's length instead of adding to it. Sizing it once, before any element
    // is read, keeps element addresses fixed while references inside them hand their slots to the
    // sink.
    type.list.resize(dst, v.size());
    return reader_.each(v, path, "an array", [&](const JsonValue& e, std::size_t i) {
        return read(e, *type.element, type.list.at(dst, i), path);
    });
}

// Members the JSON leaves out keep their present values. Field addresses are worked out from dst,
// the start of the struct, so structs within structs and within lists need no special care.
bool ValueReader::readStruct(const JsonValue& v, const FieldType& type, void* dst, std::string& path) {
    const StructType& s = *type.structType;
    return reader_.eachMember(v, path, "an object", [&](std::string_view name, const JsonValue& value) {
        const StructField* f = nullptr;
        for (const StructField& sf : s.fields)
            if (sf.name == name) f = &sf;
        if (f) return read(value, *f->type, f->address(dst), path);
        reader_.fail(path, "unknown field \"" + std::string(name) + "\" of " +
                               (s.name.empty() ? "the struct" : s.name));
        return false;
    });
}

bool ValueReader::readActions(const JsonValue& v, void* dst, std::string& path) {
    if (!v.is_array()) return reader_.expected(v, path, "an array of actions");
    auto& list = *static_cast<EventList*>(dst);
    // Clearing first makes resize build fresh actions, so no target, operation or argument from an
    // earlier reading carries over. As with lists, the full size is set before references take the
    // address of a slot.
    list.actions.clear();
    list.actions.resize(v.size());
    return reader_.each(v, path, "an array of actions", [&](const JsonValue& e, std::size_t i) {
        return readAction(e, list.actions[i], path);
    });
}

bool ValueReader::readAction(const JsonValue& v, EventAction& action, std::string& path) {
    if (!v.is_object())
        return reader_.expected(v, path, "an action {\"target\": .., \"operation\": .., \"argument\": ..}");
    if (!reader_.onlyKeys(v, path, {"target", "component", "operation", "argument"},
                          "expected target, component, operation or argument", true))
        return false;
    // Which type the operation belongs to decides what the target must carry and what the argument is.
    const ComponentType* type = nullptr;
    // Stops at the first failure: without a known type and operation there is nothing to check the
    // target or the argument against.
    if (!readActionType(v, type, path) || !readOperation(v, type, action, path)) return false;
    // The result is kept instead of returned, and readArgument stands first in the && below, so a
    // bad target doesn't hide a bad argument and both are reported in one pass.
    const bool ok = readTarget(v, action, path);
    return readArgument(v, action, path) && ok;
}

// A null type has two meanings, told apart by the result: true when no component was named and the
// operation belongs to the object itself, false when the name was unknown.
bool ValueReader::readActionType(const JsonValue& v, const ComponentType*& type, std::string& path) {
    const JsonValue* it = v.find("component");
    if (!it || it->is_null()) return true;
    JsonPathStep step(path, "component");
    if (!it->is_string())
        return reader_.expected(*it, path, "a component type name, or nothing for the object itself");
    type = refs_.componentType(it->string());
    if (!type) reader_.fail(path, "unknown component type \"" + std::string(it->string()) + "\"");
    return type != nullptr;
}

// Finds the operation and with it the kind of argument it takes.
bool ValueReader::readOperation(const JsonValue& v, const ComponentType* type, EventAction& action,
                                std::string& path) {
    // A missing key is reported like a value of the wrong type, with a default JsonValue standing
    // in for it.
    const JsonValue* opIt = v.find("operation");
    JsonPathStep step(path, "operation");
    if (!opIt || !opIt->is_string())
        return reader_.expected(!opIt ? JsonValue() : *opIt, path, "an operation name");
    const std::string name(opIt->string());
    ArgKind arg = ArgKind::None;
    if (type) {
        const Operation* op = type->findOperation(name);
        // Tested before the check for invoke, so an operation with two or more arguments gets a
        // message about their number and not one saying it doesn't exist.
        if (op && op->arity() > 1) {
            reader_.fail(path, "\"" + name + "\" takes " + argumentsText(*op) +
                                   ": an event action passes one at most");
            return false;
        }
        if (!op || !op->invoke) {
            reader_.fail(path, "\"" + name + "\" is not an operation of " + type->name);
            return false;
        }
        // Set only for operations of a component; for the object's own operations, op keeps the
        // value the fresh action started with.
        action.op = op;
        arg = op->arg;
    } else if (!EventList::isObjectOperation(name, &arg)) {
        reader_.fail(path, "\"" + name +
                               "\" is not an operation of the object itself (SetActive); name a component "
                               "type to call one of its operations");
        return false;
    }
    action.component = type;
    action.operation = name;
    // The argument is emptied and given just its kind here; readArgument later uses that kind to
    // decide which values to accept.
    action.argument = Argument{};
    action.argument.kind = arg;
    return true;
}

// Needs action.component, so it must run after readOperation.
bool ValueReader::readTarget(const JsonValue& v, EventAction& action, std::string& path) {
    JsonPathStep step(path, "target");
    const JsonValue* it = v.find("target");
    // Null is refused here because readReference would accept it and leave the action with a
    // cleared target.
    if (!it || it->is_null()) {
        reader_.fail(path, "expected a target reference {\"ref\": \"path\"} or {\"ref\": \"#id\"}");
        return false;
    }
    // The component type says what the target must carry, but storeComponent is false, unlike for
    // a component field: the slot is not asked to hold the component.
    return readReference(*it, action.target, action.component, false, path);
}

bool ValueReader::readArgument(const JsonValue& v, EventAction& action, std::string& path) {
    JsonPathStep step(path, "argument");
    const JsonValue* it = v.find("argument");
    // An explicit null counts as not given. It therefore passes for an operation without argument
    // and fails for one that needs a number, just as a missing key does.
    const bool given = it && !it->is_null();
    const ArgKind arg = action.argument.kind;
    if (arg == ArgKind::None) {
        if (!given) return true;
        reader_.fail(path, "\"" + action.operation + "\" takes no argument, got " + JsonFile::quote(*it));
        return false;
    }
    // The last test separates null from a missing key: "argument": null is accepted for a string
    // operation, while leaving the key out falls through to the error below.
    if (!given && arg == ArgKind::String && it) {
        action.argument.kind =
            ArgKind::None;  // an explicit null string: "no text" for the operations that tell them apart
        return true;
    }
    if (!given) {
        reader_.fail(path, "\"" + action.operation + "\" needs an argument: expected " + argExpectation(arg));
        return false;
    }
    return readArgumentValue(*it, action, path);
}

// Expects a.kind as readOperation set it, and fills the one member of the argument that matches.
bool ValueReader::readArgumentValue(const JsonValue& x, EventAction& action, std::string& path) {
    Argument& a = action.argument;
    const char* what = argExpectation(a.kind);
    switch (a.kind) {
        case ArgKind::Bool:
            if (!x.is_boolean()) return reader_.expected(x, path, what);
            a.b = x.boolean();
            return true;
        case ArgKind::Int:
            return readInt(x, a.i) || reader_.expected(x, path, what);
        case ArgKind::Float:
            if (!x.is_number()) return reader_.expected(x, path, what);
            a.f = x.number_float();
            return true;
        case ArgKind::String:
            if (!x.is_string()) return reader_.expected(x, path, what);
            a.s = std::string(x.string());
            return true;
        case ArgKind::Object:
        case ArgKind::Component: {
            const bool component = a.kind == ArgKind::Component;
            // op is read only when the action has a component, since it is set only in that case.
            // Otherwise the reference is passed on without a required type.
            const ComponentType* argType = component && action.component ? action.op->argType : nullptr;
            return readReference(x, a.ref, argType, component, path);
        }
        // readArgument has already dealt with operations that take nothing, so this case is here
        // to complete the switch.
        case ArgKind::None:
            break;
    }
    return true;
}

}  // namespace bc
