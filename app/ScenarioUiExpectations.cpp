/*
 * Compares what UI components hold with values from the scenario. The parse functions settle the
 * JSON type, so the run functions can call string(), number() or boolean() directly. Text, fill
 * and interactable each need a certain component, fetched through part(); opacity needs only the
 * object. In each run function detail starts with the expectation, and a failure appends the
 * reason.
 */
#include "app/ScenarioUiExpectations.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/ScenarioCheck.h"
#include "app/ScenarioRun.h"
#include "app/ScenarioStep.h"
#include "app/StepReader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bc {

using json = nlohmann::json;

namespace {

bool parseText(StepReader& in, ScenarioStep& st) {
    st.value = in["text"];
    // A missing key reads as null, so it fails here just like a value of the wrong type.
    if (!st.value.is_string()) in.fail("text", "expected a string");
    return st.value.is_string();
}

bool parseInteractable(StepReader& in, ScenarioStep& st) {
    st.value = in["interactable"];
    if (!st.value.is_boolean()) in.fail("interactable", "expected true or false");
    return st.value.is_boolean();
}

// Serves fill and opacity, hence the key from st.expect, which must be set by now. No range is
// checked: 1.5 is accepted.
bool parseNumber(StepReader& in, ScenarioStep& st) {
    st.value = in[st.expect->key];
    if (!st.value.is_number()) in.fail(st.expect->key, "expected a number");
    return st.value.is_number();
}

// The step's object and its component of type T; null with `detail` saying which is missing.
template <class T>
T* part(ScenarioRun& run, const ScenarioStep& st, std::string& detail, const char* what) {
    // Callers write the expectation into detail before calling, and on null return false without
    // adding to it.
    GameObject* obj = run.object(st, detail);
    if (!obj) return nullptr;
    T* c = obj->getComponent<T>();
    if (!c) detail += std::string(": it has no ") + what;
    return c;
}

bool runText(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("expect {} text {}", st.object, ScenarioCheck::text(st.value));
    const Text* t = part<Text>(run, st, detail, "Text");
    if (!t) return false;
    // An exact match: case and blanks count.
    const bool ok = t->text == st.value.string();
    // Dumped as JSON, so the text is quoted and a line break shows up as \n within the one-line
    // message.
    if (!ok) detail += ": it reads " + json(t->text).dump();
    return ok;
}

bool runFill(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("expect {} fill {}", st.object, ScenarioCheck::text(st.value));
    const Image* img = part<Image>(run, st, detail, "Image");
    if (!img) return false;
    // Reads the fillAmount field itself, not the fill() that the overlay paints a radial image
    // with.
    const bool ok = std::abs(img->fillAmount - st.value.number()) <= st.tolerance;
    if (!ok) detail += fmt::format(": it is {}", img->fillAmount);
    return ok;
}

bool runInteractable(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("expect {} interactable {}", st.object, ScenarioCheck::text(st.value));
    const Button* b = part<Button>(run, st, detail, "Button");
    if (!b) return false;
    const bool ok = b->isInteractable() == st.value.boolean();
    // Finishes the sentence begun in detail: "interactable false: it is".
    if (!ok) detail += b->isInteractable() ? ": it is" : ": it is not";
    return ok;
}

bool runOpacity(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("expect {} opacity {}", st.object, ScenarioCheck::text(st.value));
    GameObject* obj = run.object(st, detail);
    if (!obj) return false;
    // The alpha comes from the canvas groups, so the object needs no Image or Text of its own.
    const float alpha = CanvasGroup::effective(*obj).alpha;
    // An exact comparison would fail on rounding alone: 0.3 as a float is about 1e-8 away from 0.3
    // as a double.
    const bool ok = std::abs(alpha - st.value.number()) <= st.tolerance;
    if (!ok) detail += fmt::format(": it is {}", alpha);
    return ok;
}

constexpr StepKind kKinds[] = {
    {"text", parseText, runText},
    {"fill", parseNumber, runFill},
    {"interactable", parseInteractable, runInteractable},
    {"opacity", parseNumber, runOpacity},
};

}  // namespace

std::span<const StepKind> ScenarioUiExpectations::kinds() {
    return kKinds;
}

}  // namespace bc
