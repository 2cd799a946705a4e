/*
 * Turns a scenario file or its text into a Scenario: first the JSON document, then the scene or
 * level, then the steps in order. Each step is matched to a kind, whose own parse function checks
 * and fills it. Faults are collected in one list and reading goes on where it can, so a single
 * pass may report several. The scenario is fit to run only when parsing returns true, since faulty
 * steps are left out of it.
 */
#include "app/ScenarioParser.h"

#include <fstream>
#include <sstream>

#include "app/AppOptions.h"
#include "app/ScenarioSteps.h"
#include "app/StepKind.h"
#include "app/StepReader.h"

namespace bc {

namespace {

// The text as one JSON object; null when it is malformed (said as the parser says it) or no JSON object.
std::shared_ptr<const JsonDocument> readDocument(std::string_view text, StepReader::Context& cx) {
    auto doc = JsonDocument::parse(text, cx.file, cx.errors);
    if (doc && !doc->root().is_object()) {
        cx.reader().fail("", "expected a JSON object with \"scene\" or \"level\" and \"steps\"");
        return nullptr;
    }
    return doc;
}

// "scene" (a path under assets/) or "level" (a build index).
void readScene(StepReader& in, Scenario& out) {
    // "scene" wins if both are present; "level" is then not looked at.
    if (in.has("scene")) {
        if (!in["scene"].is_string())
            in.expected("scene", in["scene"], "a scene path");
        else
            out.scenePath = in.text("scene");
    } else if (in.has("level")) {
        const JsonValue& level = in["level"];
        // The range is tested before the cast to int, so a number too large is reported instead of
        // narrowed.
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
    // Only a step its kind accepts is kept; a refused one does not stop the steps after it from
    // being read.
    if (st.kind->parse(in, st)) out.steps.push_back(std::move(st));
}

}  // namespace

bool ScenarioParser::parse(const std::filesystem::path& file, const TypeRegistry& registry,
                           const std::filesystem::path& assetsRoot, Scenario& out,
                           std::vector<LoadError>& errors) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // An empty file still opens, so it passes this test and goes to parseText as empty text.
    if (!in) {
        out = Scenario{};
        errors.push_back({file.string(), "", "cannot read the file"});
        return false;
    }
    return parseText(text.str(), file.string(), registry, assetsRoot, out, errors);
}

bool ScenarioParser::parseText(std::string_view text, const std::string& fileName, const TypeRegistry& registry,
                               const std::filesystem::path& assetsRoot, Scenario& out,
                               std::vector<LoadError>& errors) {
    // Starts from a blank scenario so nothing of an earlier parse survives, and sets the file name
    // before the context is built from it.
    out = Scenario{};
    out.file = fileName;
    StepReader::Context cx{out.file, registry, errors, assetsRoot};
    out.document = readDocument(text, cx);
    if (!out.document) return false;
    StepReader top(cx, out.document->root(), "");
    readScene(top, out);
    // Tested after readScene so that a bad scene and missing steps are both reported in one go.
    if (!top["steps"].is_array()) {
        top.fail("steps", "expected an array of steps");
        return false;
    }
    std::string path;
    cx.reader().eachIn(top.node(), "steps", path, "an array of steps", [&](const JsonValue& step) {
        StepReader in(cx, step, path);
        readStep(in, out);
    });
    // Judged on the caller's whole list, which is not cleared here, so it must be empty on entry
    // for a true result.
    return errors.empty();
}

}  // namespace bc
