#include "app/ScenarioParser.h"

#include <fstream>
#include <sstream>

#include "app/AppOptions.h"
#include "app/ScenarioSteps.h"
#include "app/StepKind.h"
#include "app/StepReader.h"

namespace bc {

namespace {

// The file as one JSON object; null when it cannot be read or is not a JSON object.
std::shared_ptr<const JsonDocument> readDocument(const std::filesystem::path& file, StepReader::Context& cx) {
    const JsonReader reader = cx.reader();
    std::ifstream in(file);
    if (!in) {
        reader.fail("", "cannot read the file");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<LoadError> malformed;  // said as one message, below
    auto doc = JsonDocument::parse(text.str(), cx.file, malformed);
    if (!doc || !doc->root().is_object()) {
        reader.fail("", "expected a JSON object with \"scene\" or \"level\" and \"steps\"");
        return nullptr;
    }
    return doc;
}

// "scene" (a path under assets/) or "level" (a build index).
void readScene(StepReader& in, Scenario& out) {
    if (in.has("scene")) {
        if (!in["scene"].is_string())
            in.expected("scene", in["scene"], "a scene path");
        else
            out.scenePath = in.text("scene");
    } else if (in.has("level")) {
        const JsonValue& level = in["level"];
        if (!level.is_number_integer() || level.integer() < 0 || level.integer() > AppOptions::kMaxLevel)
            in.expected("level", level, "a build index from 0 to " + std::to_string(AppOptions::kMaxLevel));
        else
            out.level = static_cast<int>(in["level"].integer());
    } else {
        in.fail("expected \"scene\" (a path) or \"level\" (a build index)");
    }
}

void readStep(StepReader& in, Scenario& out) {
    if (!in.node().is_object()) {
        in.context().reader().expected(in.node(), in.path(), "a step object");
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
    out.document = readDocument(file, cx);
    if (!out.document) return false;
    StepReader top(cx, out.document->root(), "");
    readScene(top, out);
    if (!top["steps"].is_array()) {
        top.fail("steps", "expected an array of steps");
        return false;
    }
    std::string path;
    cx.reader().eachIn(top.node(), "steps", path, "an array of steps", [&](const JsonValue& step) {
        StepReader in(cx, step, path);
        readStep(in, out);
    });
    return errors.empty();
}

}  // namespace bc
