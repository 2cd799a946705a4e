/*
 * Checks the live ambient colour, fog and sky colour against the values a step expects. While the
 * scenario is parsed, the expected JSON is walked alongside the reflected SceneSettings field
 * types and rewritten into a normalised text, which becomes the step's own document. When the step
 * runs, the same parts of SceneLook are encoded to JSON and compared with it under the step's
 * tolerance. Both phases take a part's type from SceneSettings but its memory from SceneLook, so
 * the two must declare each part with the same type.
 */
#include "app/ScenarioLookExpectations.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/ScenarioCheck.h"
#include "app/ScenarioRun.h"
#include "app/ScenarioStep.h"
#include "app/StepReader.h"
#include "platform/data/JsonDocument.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/SceneLook.h"
#include "platform/render/SceneSettings.h"
#include "platform/scene/World.h"

namespace bc {

using json = nlohmann::json;

namespace {

// The parts of the look an expectation may name: SceneSettings' fields of the same names.
constexpr const char* kParts[] = {"ambientColor", "fog", "skyboxColor"};

// Any name but the first two falls through to skyboxColor, so callers pass only names already
// checked against kParts. The address is untyped and must be read as the type typeOfPart gives for
// the same name.
const void* partOf(const SceneLook& look, std::string_view part) {
    if (part == "fog") return &look.fog;
    return part == "ambientColor" ? &look.ambientColor : &look.skyboxColor;
}

// The look-up is dereferenced untested, so each name in kParts has to be a registered field of
// SceneSettings.
const FieldType& typeOfPart(std::string_view part) {
    return *SceneSettings::staticType().findField(part)->type;
}

// Null means the struct has no such field, which structFits reports at the key's own path.
const StructField* fieldNamed(const StructType& type, std::string_view name) {
    for (const StructField& f : type.fields)
        if (f.name == name) return &f;
    return nullptr;
}

// Declared ahead because fits and structFits call each other for structs nested in structs.
bool structFits(StepReader& in, const std::string& at, const StructType& type, const JsonValue& v,
                std::string& out);

// Checks an expected value against the field type it is compared with, writing it to `out` as JSON; a
// colour of three numbers gets the opaque alpha a scene file would give it.
bool fits(StepReader& in, const std::string& at, const FieldType& type, const JsonValue& v,
          std::string& out) {
    // Returning false lets a check read "test || fault(message)", which reports and fails in one
    // expression.
    const auto fault = [&](std::string message) {
        in.fail(at, std::move(message));
        return false;
    };
    // Leaves before the append below, because structFits writes its own text to `out`.
    if (type.kind == FieldKind::Struct) return structFits(in, at, *type.structType, v, out);
    if (type.kind == FieldKind::Color && v.is_array() && v.size() == 3) {
        // Swaps the closing bracket for an alpha: [1,0.5,0] becomes [1,0.5,0,1.0]. encode gives
        // live colours four numbers, so the expected one needs four as well.
        std::string rgb = v.dump();
        out += rgb.substr(0, rgb.size() - 1) + ",1.0]";
    } else {
        // Text is appended before the type is judged; a wrong value does no harm there, since
        // parseLook drops the whole text after a failure.
        out += v.dump();
    }
    switch (type.kind) {
        case FieldKind::Bool:
            return v.is_boolean() || fault("expected true or false");
        case FieldKind::Int:
        case FieldKind::Float:
            return v.is_number() || fault("expected a number");
        case FieldKind::Color: {
            // The length is settled first, and the loop stops at the first element that is not a
            // number.
            bool numbers = v.is_array() && (v.size() == 3 || v.size() == 4);
            for (std::size_t i = 0; numbers && i < v.size(); ++i)
                numbers = v[i].is_number();
            return numbers || fault("expected a colour [r, g, b] or [r, g, b, a]");
        }
        case FieldKind::Enum:
            // The string test comes first so that only a string is looked up among the enum's
            // names.
            return (v.is_string() && type.enumType->find(std::string(v.string()))) ||
                   fault("expected one of the " + type.enumType->name + " names");
        default:
            return fault("cannot be checked");
    }
}

// An object of the struct's values, each checked as its field's type.
bool structFits(StepReader& in, const std::string& at, const StructType& type, const JsonValue& v,
                std::string& out) {
    if (!v.is_object()) {
        in.fail(at, "expected an object of " + type.name + " values");
        return false;
    }
    bool ok = true;
    out += '{';
    for (const auto& [key, sub] : v.members()) {
        const StructField* f = fieldNamed(type, key);
        const std::string here = at + "/" + std::string(key);
        // A comma is due unless the opening brace was the last thing written; a nested object ends
        // in '}', so it gets one too.
        if (out.back() != '{') out += ',';
        out += '"';
        out += key;
        out += "\":";
        if (f) {
            // fits stands before `ok` so that later values are still checked after a failure and
            // one pass reports them all.
            ok = fits(in, here, *f->type, sub, out) && ok;
        } else {
            // The key is left without a value in `out`, which is never parsed because `ok` is now
            // false.
            in.fail(here, "unknown value of " + type.name);
            ok = false;
        }
    }
    out += '}';
    return ok;
}

bool parseLook(StepReader& in, ScenarioStep& st) {
    const JsonValue& look = in["look"];
    // An empty object is refused because it would name nothing to check.
    if (!look.is_object() || look.size() == 0) {
        in.fail("look", "expected an object of \"ambientColor\", \"fog\", \"skyboxColor\" values");
        return false;
    }
    bool ok = true;
    std::string text = "{";
    for (const auto& [key, v] : look.members()) {
        const bool known = std::find(std::begin(kParts), std::end(kParts), key) != std::end(kParts);
        std::string at = "look/";
        at += key;
        if (!known) in.fail(at, "unknown part of the look: expected ambientColor, fog or skyboxColor");
        if (text.size() > 1) text += ',';
        text += '"';
        text += key;
        text += "\":";
        // `known` guards typeOfPart against names it cannot find, while `ok` comes last so an
        // earlier fault does not hide later ones.
        ok = known && fits(in, at, typeOfPart(key), v, text) && ok;
    }
    if (!ok) return false;
    std::vector<LoadError> errors;
    // Only text that passed every check gets here; the step keeps the document together with the
    // value taken from it.
    st.document = JsonDocument::parse(text + "}", in.context().file, errors);
    if (st.document) st.value = st.document->root();
    return st.document != nullptr;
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
        // The enum is read through an int and turned into its name, the form in which fits accepts
        // it from the scenario.
        case FieldKind::Enum:
            return std::string(type.enumType->nameOf(*static_cast<const int*>(p)));
        // Recurses field by field. The const_cast only serves address(); the result is just read.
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
    detail = "expect the look " + ScenarioCheck::text(st.value);
    const SceneLook* look = run.world().service<SceneLook>();
    if (!look) {
        detail += ": no scene look service";
        return false;
    }
    // Encodes only the parts the step names, but a struct part in full, even if the step lists
    // just some of its fields.
    json found = json::object();
    for (const auto& [key, v] : st.value.members())
        found[std::string(key)] = encode(typeOfPart(key), partOf(*look, key));
    const std::string got = found.dump();
    const bool ok = ScenarioCheck::close(got, st.value, st.tolerance);
    if (!ok) detail += ": it is " + got;
    return ok;
}

constexpr StepKind kKinds[] = {
    {"look", parseLook, runLook},
};

}  // namespace

// The span views a table with static storage, so it stays valid after the call.
std::span<const StepKind> ScenarioLookExpectations::kinds() {
    return kKinds;
}

}  // namespace bc
