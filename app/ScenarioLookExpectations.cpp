#include "app/ScenarioLookExpectations.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "app/ScenarioCheck.h"
#include "app/ScenarioRun.h"
#include "app/ScenarioStep.h"
#include "app/StepReader.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/SceneLook.h"
#include "platform/render/SceneSettings.h"
#include "platform/scene/World.h"

namespace bc {

using json = nlohmann::json;

namespace {

// The parts of the look an expectation may name: SceneSettings' fields of the same names.
constexpr const char* kParts[] = {"ambientColor", "fog", "skyboxColor"};

const void* partOf(const SceneLook& look, std::string_view part) {
    if (part == "fog") return &look.fog;
    return part == "ambientColor" ? &look.ambientColor : &look.skyboxColor;
}

const FieldType& typeOfPart(std::string_view part) {
    return *SceneSettings::staticType().findField(part)->type;
}

const StructField* fieldNamed(const StructType& type, std::string_view name) {
    for (const StructField& f : type.fields)
        if (f.name == name) return &f;
    return nullptr;
}

// Checks an expected value against the field type it is compared with; a colour of three numbers gets
// the opaque alpha a scene file would give it.
bool fits(StepReader& in, const std::string& at, const FieldType& type, json& v) {
    const auto fault = [&](std::string message) {
        in.fail(at, std::move(message));
        return false;
    };
    switch (type.kind) {
        case FieldKind::Bool:
            return v.is_boolean() || fault("expected true or false");
        case FieldKind::Int:
        case FieldKind::Float:
            return v.is_number() || fault("expected a number");
        case FieldKind::Color: {
            bool numbers = v.is_array() && (v.size() == 3 || v.size() == 4);
            for (std::size_t i = 0; numbers && i < v.size(); ++i)
                numbers = v[i].is_number();
            if (numbers && v.size() == 3) v.push_back(1.0);
            return numbers || fault("expected a colour [r, g, b] or [r, g, b, a]");
        }
        case FieldKind::Enum:
            return (v.is_string() && type.enumType->find(v.get<std::string>())) ||
                   fault("expected one of the " + type.enumType->name + " names");
        case FieldKind::Struct: {
            if (!v.is_object()) return fault("expected an object of " + type.structType->name + " values");
            bool ok = true;
            for (auto& [key, sub] : v.items()) {
                const StructField* f = fieldNamed(*type.structType, key);
                if (f) {
                    ok = fits(in, at + "/" + key, *f->type, sub) && ok;
                } else {
                    in.fail(at + "/" + key, "unknown value of " + type.structType->name);
                    ok = false;
                }
            }
            return ok;
        }
        default:
            return fault("cannot be checked");
    }
}

bool parseLook(StepReader& in, ScenarioStep& st) {
    st.value = in["look"];
    if (!st.value.is_object() || st.value.empty()) {
        in.fail("look", "expected an object of \"ambientColor\", \"fog\", \"skyboxColor\" values");
        return false;
    }
    bool ok = true;
    for (auto& [key, v] : st.value.items()) {
        const bool known = std::find(std::begin(kParts), std::end(kParts), key) != std::end(kParts);
        if (!known)
            in.fail("look/" + key, "unknown part of the look: expected ambientColor, fog or skyboxColor");
        ok = known && fits(in, "look/" + key, typeOfPart(key), v) && ok;
    }
    return ok;
}

// A value of `type` at `p` as JSON, the way scene files write it.
json encode(const FieldType& type, const void* p) {
    switch (type.kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(p);
        case FieldKind::Int:
            return *static_cast<const int*>(p);
        case FieldKind::Float:
            return ScenarioCheck::number(*static_cast<const float*>(p));
        case FieldKind::Color: {
            const Color& c = *static_cast<const Color*>(p);
            return json::array({ScenarioCheck::number(c.r), ScenarioCheck::number(c.g),
                                ScenarioCheck::number(c.b), ScenarioCheck::number(c.a)});
        }
        case FieldKind::Enum:
            return std::string(type.enumType->nameOf(*static_cast<const int*>(p)));
        case FieldKind::Struct: {
            json out = json::object();
            for (const StructField& f : type.structType->fields)
                out[f.name] = encode(*f.type, f.address(const_cast<void*>(p)));
            return out;
        }
        default:
            return nullptr;
    }
}

bool runLook(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = "expect the look " + st.value.dump();
    const SceneLook* look = run.world().service<SceneLook>();
    if (!look) {
        detail += ": no scene look service";
        return false;
    }
    json got = json::object();
    for (const auto& [key, v] : st.value.items())
        got[key] = encode(typeOfPart(key), partOf(*look, key));
    const bool ok = ScenarioCheck::numbersClose(got, st.value, st.tolerance);
    if (!ok) detail += ": it is " + got.dump();
    return ok;
}

constexpr StepKind kKinds[] = {
    {"look", parseLook, runLook},
};

}  // namespace

std::span<const StepKind> ScenarioLookExpectations::kinds() {
    return kKinds;
}

}  // namespace bc
