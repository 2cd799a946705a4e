/*
 * Compares an object's transform with values from the scenario. The parse functions check the
 * shape of the JSON value and keep it in st.value, so the run functions can index and convert it
 * without testing again. Each run function first writes what it expects into detail, then looks
 * the object up, and adds what it found when the check fails.
 */
#include "app/ScenarioTransformExpectations.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "app/ScenarioCheck.h"
#include "app/ScenarioRun.h"
#include "app/ScenarioStep.h"
#include "app/StepReader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bc {

using json = nlohmann::json;

namespace {

bool parseVector(StepReader& in, ScenarioStep& st) {
    st.value = in[st.expect->key];
    // The order of the tests matters: the elements are looked at only once the value is known to
    // be an array of three. A missing key reads as null and fails at is_array.
    const bool ok = st.value.is_array() && st.value.size() == 3 && st.value[0].is_number() &&
                    st.value[1].is_number() && st.value[2].is_number();
    if (!ok) in.fail(st.expect->key, "expected [x, y, z]");
    return ok;
}

bool parseMoved(StepReader& in, ScenarioStep& st) {
    st.value = in[st.expect->key];
    if (!st.value.is_number() || st.value.number() < 0) {
        in.fail(st.expect->key, "expected a distance in metres");
        return false;
    }
    // Without a "since" this succeeds and leaves st.mark empty, which stands for the start of the
    // scenario.
    return in.since(st);
}

json vectorJson(const glm::vec3& v) {
    return json::array({ScenarioCheck::number(v.x), ScenarioCheck::number(v.y), ScenarioCheck::number(v.z)});
}

glm::vec3 vectorOf(const JsonValue& j) {
    return {j[0].number_float(), j[1].number_float(), j[2].number_float()};
}

// The shared body of the two position checks; read picks the vector. It is a plain function
// pointer, so the lambdas passed in must capture nothing.
bool checkVector(ScenarioRun& run, const ScenarioStep& st, std::string& detail, const char* what,
                 glm::vec3 (*read)(const Transform&)) {
    detail = fmt::format("expect {} {} {} within {}", st.object, what, ScenarioCheck::text(st.value),
                         st.tolerance);
    GameObject* obj = run.object(st, detail);
    if (!obj) return false;
    // The same text is compared and reported, so a failure message shows exactly the numbers that
    // were tested.
    const std::string got = vectorJson(read(obj->transform())).dump();
    const bool ok = ScenarioCheck::close(got, st.value, st.tolerance);
    if (!ok) detail += ": it is at " + got;
    return ok;
}

bool runPosition(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    return checkVector(run, st, detail, "at", [](const Transform& t) { return t.position(); });
}

bool runLocalPosition(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    return checkVector(run, st, detail, "local position",
                       [](const Transform& t) { return t.localPosition(); });
}

// The angle in degrees between two rotations: Euler triples that turn the same way read as equal.
double degreesBetween(const glm::quat& a, const glm::quat& b) {
    // d is the turn that leads from a to b. Its vector part has the length of the sine of half the
    // angle and w is the cosine: for 90 degrees both are 0.7071, atan2 gives 45 and doubling gives
    // 90. The absolute value of w is needed because q and -q are the same rotation; it keeps the
    // result within 0 to 180. Near zero, atan2 stays accurate where an arccosine of w would lose
    // digits.
    const glm::quat d = glm::inverse(a) * b;
    return glm::degrees(2.0 *
                        std::atan2(double(glm::length(glm::vec3(d.x, d.y, d.z))), std::abs(double(d.w))));
}

bool runLocalRotation(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("expect {} local rotation {} within {} degrees", st.object,
                         ScenarioCheck::text(st.value), st.tolerance);
    GameObject* obj = run.object(st, detail);
    if (!obj) return false;
    const Transform& t = obj->transform();
    // Compared as rotations, not as triples, so 350 and -10 degrees about one axis agree. The
    // tolerance counts as degrees here.
    const bool ok =
        degreesBetween(t.localRotation(), Transform::fromEuler(vectorOf(st.value))) <= st.tolerance;
    if (!ok) detail += ": it is " + vectorJson(t.localEulerAngles()).dump();
    return ok;
}

// How far the object is from where it stood at the step's mark; false with `detail` when that is unknown.
bool distanceMoved(ScenarioRun& run, const ScenarioStep& st, std::string& detail, double& out) {
    GameObject* obj = run.object(st, detail);
    if (!obj) return false;
    if (const ScenarioRun::Mark* m = run.mark(st.mark))
        for (const auto& [handle, position] : m->positions)
            if (handle == obj) {
                // The straight line between the two world positions, not the path travelled: an
                // object that went 5 m out and came back has moved 0.
                out = glm::length(obj->transform().position() - position);
                return true;
            }
    detail += ": it was not there at " + ScenarioRun::markName(st.mark);
    return false;
}

bool runMoved(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    // Both kinds run this function and only the key tells them apart, so this string must match
    // the table's row.
    const bool atLeast = std::string_view(st.expect->key) == "movedAtLeast";
    detail = fmt::format("expect {} moved at {} {} m since {}", st.object, atLeast ? "least" : "most",
                         ScenarioCheck::text(st.value), ScenarioRun::markName(st.mark));
    double moved = 0;
    if (!distanceMoved(run, st, detail, moved)) return false;
    const double limit = st.value.number();
    // The tolerance widens the passing side: with a limit of 3 and a tolerance of 0.1, "at least"
    // passes from 2.9 and "at most" up to 3.1.
    const bool ok = atLeast ? moved >= limit - st.tolerance : moved <= limit + st.tolerance;
    if (!ok) detail += fmt::format(": it moved {:.3f} m", moved);
    return ok;
}

constexpr StepKind kKinds[] = {
    {"position", parseVector, runPosition},
    {"localPosition", parseVector, runLocalPosition},
    {"localRotation", parseVector, runLocalRotation},
    {"movedAtLeast", parseMoved, runMoved},
    {"movedAtMost", parseMoved, runMoved},
};

}  // namespace

std::span<const StepKind> ScenarioTransformExpectations::kinds() {
    return kKinds;
}

}  // namespace bc
