#include "platform/data/ValueReader.h"

#include <cmath>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/data/JsonFile.h"
#include "platform/data/JsonPathStep.h"
#include "platform/data/ReferenceSink.h"
#include "platform/scene/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/EventList.h"
#include "platform/scene/Transform.h"

namespace bc {

namespace {

using PathStep = JsonPathStep;

bool readFloats(const JsonValue& v, float* out, std::size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].number_float();
    }
    return true;
}

bool readInt(const JsonValue& v, int& out) {
    if (v.is_number_integer()) {
        const auto n = v.integer();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (v.is_number_float()) {
        // 3.0 is an integer to a designer; 3.5 is not.
        const double d = v.number();
        if (std::floor(d) != d || std::abs(d) > 2147483647.0) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

bool readColor(const JsonValue& v, Color& c) {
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
                if (i < 3) return false;
                continue;
            }
            if (!it->is_number()) return false;
            f[i] = it->number_float();
            ++seen;
        }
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

void ValueReader::fail(const std::string& path, std::string message) {
    errors_.push_back({file_, path, std::move(message)});
}

bool ValueReader::expected(const JsonValue& v, const std::string& path, std::string_view what) {
    std::string m = "expected ";
    m += what;
    m += ", got ";
    m += JsonFile::quote(v);
    fail(path, std::move(m));
    return false;
}

bool ValueReader::readFields(const JsonValue& fields, Component& component, std::string& path) {
    if (!fields.is_object()) return expected(fields, path, "an object of field values");
    bool ok = true;
    const ComponentType& type = component.type();
    for (const auto& [name, value] : fields.members()) {
        PathStep step(path);
        JsonFile::appendKey(path, name);
        const Field* f = type.findField(name);
        if (!f) {
            fail(path, "unknown field \"" + std::string(name) + "\" of " + type.name);
            ok = false;
            continue;
        }
        ok &= read(value, *f->type, f->address(component), path);
    }
    return ok;
}

bool ValueReader::readReference(const JsonValue& v, HandleBase& slot, const ComponentType* component,
                                bool storeComponent, std::string& path) {
    if (v.is_null()) {
        slot.reset();
        return true;
    }
    const JsonValue* ref = nullptr;
    if (v.is_object() && v.size() == 1) {
        auto it = v.find("ref");
        if (it && it->is_string() && !it->string().empty()) ref = &*it;
    }
    if (!ref) return expected(v, path, "a reference {\"ref\": \"path\"} or {\"ref\": \"#id\"}, or null");
    std::string error;
    if (!refs_.reference(ref->string(), slot, component, storeComponent, path, error)) {
        fail(path, std::move(error));
        return false;
    }
    return true;
}

bool ValueReader::read(const JsonValue& v, const FieldType& type, void* dst, std::string& path) {
    switch (type.kind) {
        case FieldKind::Bool:
            if (!v.is_boolean()) return expected(v, path, "true or false");
            *static_cast<bool*>(dst) = v.boolean();
            return true;
        case FieldKind::Int:
            if (!readInt(v, *static_cast<int*>(dst))) return expected(v, path, "an integer");
            return true;
        case FieldKind::Float:
            if (!v.is_number()) return expected(v, path, "a number");
            *static_cast<float*>(dst) = v.number_float();
            return true;
        case FieldKind::String:
            if (!v.is_string()) return expected(v, path, "a string");
            *static_cast<std::string*>(dst) = std::string(v.string());
            return true;
        case FieldKind::Vec2:
            if (!readFloats(v, &(*static_cast<glm::vec2*>(dst))[0], 2))
                return expected(v, path, "an array of 2 numbers");
            return true;
        case FieldKind::Vec3:
            if (!readFloats(v, &(*static_cast<glm::vec3*>(dst))[0], 3))
                return expected(v, path, "an array of 3 numbers");
            return true;
        case FieldKind::Vec4:
            if (!readFloats(v, &(*static_cast<glm::vec4*>(dst))[0], 4))
                return expected(v, path, "an array of 4 numbers");
            return true;
        case FieldKind::Quat: {
            float f[4];
            if (v.is_array() && v.size() == 3 && readFloats(v, f, 3)) {
                *static_cast<glm::quat*>(dst) = Transform::fromEuler({f[0], f[1], f[2]});
                return true;
            }
            if (v.is_array() && v.size() == 4 && readFloats(v, f, 4)) {
                *static_cast<glm::quat*>(dst) = glm::quat(f[3], f[0], f[1], f[2]);
                return true;
            }
            return expected(v, path, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
        }
        case FieldKind::Color:
            if (!readColor(v, *static_cast<Color*>(dst)))
                return expected(v, path,
                                "a colour [r, g, b, a] or {\"r\": .., \"g\": .., \"b\": .., \"a\": ..}");
            return true;
        case FieldKind::Enum: {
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
            return expected(v, path, e ? enumChoices(*e) : std::string("an enumeration value"));
        }
        case FieldKind::ObjectRef:
            return readReference(v, *static_cast<HandleBase*>(dst), nullptr, false, path);
        case FieldKind::ComponentRef:
            return readReference(v, *static_cast<HandleBase*>(dst), type.componentType, true, path);
        case FieldKind::AssetRef: {
            auto& a = *static_cast<AssetRef*>(dst);
            if (v.is_null()) {
                a.path.clear();
                return true;
            }
            if (!v.is_string())
                return expected(v, path, "an asset path (relative to the assets folder) or null");
            std::string error;
            if (!v.string().empty() && !refs_.asset(v.string(), type.assetKind, error)) {
                fail(path, std::move(error));
                return false;
            }
            a.path = std::string(v.string());
            return true;
        }
        case FieldKind::List: {
            if (!v.is_array()) return expected(v, path, "an array");
            type.list.resize(dst, v.size());
            bool ok = true;
            for (std::size_t i = 0; i < v.size(); ++i) {
                PathStep step(path);
                JsonFile::appendIndex(path, i);
                ok &= read(v[i], *type.element, type.list.at(dst, i), path);
            }
            return ok;
        }
        case FieldKind::Struct: {
            if (!v.is_object()) return expected(v, path, "an object");
            const StructType& s = *type.structType;
            bool ok = true;
            for (const auto& [name, value] : v.members()) {
                PathStep step(path);
                JsonFile::appendKey(path, name);
                const StructField* f = nullptr;
                for (const StructField& sf : s.fields)
                    if (sf.name == name) f = &sf;
                if (!f) {
                    fail(path, "unknown field \"" + std::string(name) + "\" of " +
                                   (s.name.empty() ? "the struct" : s.name));
                    ok = false;
                    continue;
                }
                ok &= read(value, *f->type, f->address(dst), path);
            }
            return ok;
        }
        case FieldKind::EventList: {
            if (!v.is_array()) return expected(v, path, "an array of actions");
            auto& list = *static_cast<EventList*>(dst);
            list.actions.clear();
            list.actions.resize(v.size());
            bool ok = true;
            for (std::size_t i = 0; i < v.size(); ++i) {
                PathStep step(path);
                JsonFile::appendIndex(path, i);
                ok &= readAction(v[i], list.actions[i], path);
            }
            return ok;
        }
    }
    return expected(v, path, "a value of a known kind");
}

bool ValueReader::readAction(const JsonValue& v, EventAction& action, std::string& path) {
    if (!v.is_object())
        return expected(v, path, "an action {\"target\": .., \"operation\": .., \"argument\": ..}");
    for (const auto& [key, value] : v.members()) {
        if (key != "target" && key != "component" && key != "operation" && key != "argument") {
            PathStep step(path);
            JsonFile::appendKey(path, key);
            fail(path, "unknown key \"" + std::string(key) +
                           "\" (expected target, component, operation or argument)");
            return false;
        }
    }
    // Which type the operation belongs to decides what the target must carry and what the argument is.
    const ComponentType* type = nullptr;
    if (auto it = v.find("component"); it && !it->is_null()) {
        PathStep step(path);
        path += "/component";
        if (!it->is_string())
            return expected(*it, path, "a component type name, or nothing for the object itself");
        type = refs_.componentType(it->string());
        if (!type) {
            fail(path, "unknown component type \"" + std::string(it->string()) + "\"");
            return false;
        }
    }
    auto opIt = v.find("operation");
    if (!opIt || !opIt->is_string()) {
        PathStep step(path);
        path += "/operation";
        return expected(!opIt ? JsonValue() : *opIt, path, "an operation name");
    }
    const std::string name(opIt->string());
    ArgKind arg = ArgKind::None;
    const ComponentType* argType = nullptr;
    if (type) {
        const Operation* op = type->findOperation(name);
        if (op && op->arity() > 1) {
            fail(path + "/operation",
                 "\"" + name + "\" takes " + argumentsText(*op) + ": an event action passes one at most");
            return false;
        }
        if (!op || !op->invoke) {
            fail(path + "/operation", "\"" + std::string(name) + "\" is not an operation of " + type->name);
            return false;
        }
        action.op = op;
        arg = op->arg;
        argType = op->argType;
    } else if (!EventList::isObjectOperation(name, &arg)) {
        fail(path + "/operation",
             "\"" + std::string(name) +
                 "\" is not an operation of the object itself (SetActive); name a component "
                 "type to call one of its operations");
        return false;
    }
    action.component = type;
    action.operation = name;

    bool ok = true;
    {
        PathStep step(path);
        path += "/target";
        auto it = v.find("target");
        if (!it || it->is_null()) {
            fail(path, "expected a target reference {\"ref\": \"path\"} or {\"ref\": \"#id\"}");
            ok = false;
        } else {
            ok &= readReference(*it, action.target, type, false, path);
        }
    }

    PathStep step(path);
    path += "/argument";
    auto it = v.find("argument");
    const bool given = it && !it->is_null();
    Argument& a = action.argument;
    a = Argument{};
    a.kind = arg;
    if (arg == ArgKind::None) {
        if (given) {
            fail(path, "\"" + std::string(name) + "\" takes no argument, got " + JsonFile::quote(*it));
            return false;
        }
        return ok;
    }
    if (!given && arg == ArgKind::String && it) {
        a.kind = ArgKind::None;  // an explicit null string: "no text" for the operations that tell them apart
        return ok;
    }
    if (!given) {
        fail(path, "\"" + std::string(name) + "\" needs an argument: expected " + argExpectation(arg));
        return false;
    }
    const JsonValue& x = *it;
    switch (arg) {
        case ArgKind::Bool:
            if (!x.is_boolean()) return expected(x, path, argExpectation(arg));
            a.b = x.boolean();
            break;
        case ArgKind::Int:
            if (!readInt(x, a.i)) return expected(x, path, argExpectation(arg));
            break;
        case ArgKind::Float:
            if (!x.is_number()) return expected(x, path, argExpectation(arg));
            a.f = x.number_float();
            break;
        case ArgKind::String:
            if (!x.is_string()) return expected(x, path, argExpectation(arg));
            a.s = std::string(x.string());
            break;
        case ArgKind::Object:
        case ArgKind::Component:
            if (x.is_null()) return expected(x, path, argExpectation(arg));
            ok &= readReference(x, a.ref, arg == ArgKind::Component ? argType : nullptr,
                                arg == ArgKind::Component, path);
            break;
        case ArgKind::None:
            break;
    }
    return ok;
}

}  // namespace bc
