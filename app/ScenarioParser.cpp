#include "app/ScenarioParser.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "app/ScenarioSteps.h"
#include "app/StepKind.h"
#include "app/StepReader.h"

namespace bc {

using json = nlohmann::json;

namespace {

// The file as one JSON object; a discarded value when it cannot be read or is not JSON.
json readDocument(const std::filesystem::path& file, StepReader::Context& cx) {
    std::ifstream in(file);
    if (!in) {
        cx.errors.push_back(LoadError{cx.file, "", "cannot read the file"});
        return json(json::value_t::discarded);
    }
    std::stringstream text;
    text << in.rdbuf();
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        cx.errors.push_back(
            LoadError{cx.file, "", "expected a JSON object with \"scene\" or \"level\" and \"steps\""});
        return json(json::value_t::discarded);
    }
    return doc;
}

// "scene" (a path under assets/) or "level" (a build index).
void readScene(StepReader& in, Scenario& out) {
    if (in.has("scene")) {
        if (!in["scene"].is_string())
            in.fail("scene", "expected a scene path, got " + StepReader::typeName(in["scene"]));
        else
            out.scenePath = in["scene"].get<std::string>();
    } else if (in.has("level")) {
        if (!in["level"].is_number_integer())
            in.fail("level", "expected a build index, got " + StepReader::typeName(in["level"]));
        else
            out.level = in["level"].get<int>();
    } else {
        in.fail("expected \"scene\" (a path) or \"level\" (a build index)");
    }
}

void readStep(StepReader& in, Scenario& out) {
    if (!in.node().is_object()) {
        in.fail("expected a step object, got " + StepReader::typeName(in.node()));
        return;
    }
    ScenarioStep st;
    st.where = in.path();
    st.kind = ScenarioSteps::find(in.node());
    if (!st.kind) {
        in.fail("unknown step: expected one of " + ScenarioSteps::keys());
        return;
    }
    if (st.kind->parse(in, st)) out.steps.push_back(std::move(st));
}

}  // namespace

bool ScenarioParser::parse(const std::filesystem::path& file, const TypeRegistry& registry,
                           const std::filesystem::path& assetsRoot, Scenario& out,
                           std::vector<LoadError>& errors) {
    out = Scenario{};
    out.file = file.string();
    StepReader::Context cx{out.file, registry, errors, assetsRoot};
    const json doc = readDocument(file, cx);
    if (doc.is_discarded()) return false;
    StepReader top(cx, doc, "");
    readScene(top, out);
    if (!doc.contains("steps") || !doc["steps"].is_array()) {
        top.fail("steps", "expected an array of steps");
        return false;
    }
    const json& steps = doc["steps"];
    for (std::size_t i = 0; i < steps.size(); ++i) {
        StepReader in(cx, steps[i], fmt::format("/steps/{}", i));
        readStep(in, out);
    }
    return errors.empty();
}

}  // namespace bc
