/*
 * Reads and runs the steps that move the world's clock or name a point of the run. Each table row
 * pairs a parse function, which checks the JSON and fills the step, with a run function that later
 * relies on those fields. The seconds field carries durations and the time scale alike.
 */
#include "app/ScenarioTimeSteps.h"

#include <fmt/format.h>

#include "app/ScenarioRun.h"
#include "app/ScenarioStep.h"
#include "app/StepReader.h"
#include "platform/device/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

constexpr float kFrame = 1.f / 60.f;

constexpr double kLongestStep = 24 * 3600.;  // a day of game time in one step is already a hang

// Serves two kinds, so it reads under the kind's own key; st.kind must be set before parsing.
bool parseSeconds(StepReader& in, ScenarioStep& st) {
    return in.number(st.kind->key, st.seconds, 0., kLongestStep);
}

bool parseTimeScale(StepReader& in, ScenarioStep& st) {
    return in.number("timeScale", st.seconds, 0., Time::kMaxTimeScale);
}

bool parseFrames(StepReader& in, ScenarioStep& st) {
    const auto& f = in["frames"];
    // A missing key, 2.5 and -1 are all refused here; 0 is accepted and runs no frame.
    if (!f.is_number_integer() || f.integer() < 0) {
        in.fail("frames", "expected a whole number of frames");
        return false;
    }
    st.frames = f.integer();
    return true;
}

bool parseMark(StepReader& in, ScenarioStep& st) {
    if (!in["mark"].is_string() || in.text("mark").empty()) {
        in.fail("mark", "expected a name for this point of the run");
        return false;
    }
    st.mark = in.text("mark");
    // Noted while parsing, so that StepReader::since accepts only marks read before the step that
    // refers to them.
    in.context().marks.push_back(st.mark);
    return true;
}

bool runAdvance(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    run.world().advance(st.seconds);
    detail = fmt::format("advance {} s", st.seconds);
    return true;
}

bool runAdvanceGame(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    World& w = run.world();
    detail = fmt::format("advance {} s of game time", st.seconds);
    // The 1e-9 s of slack ends the loop when rounding leaves game time a hair short of the target,
    // instead of running one more frame.
    const double until = w.time().time() + st.seconds - 1e-9;
    for (long n = 0; w.time().time() < until; ++n) {
        // Tested before each frame, so a scale that drops to 0 midway ends the step too. The count
        // bounds the loop when time merely creeps: 60 * 3600 = 216000 frames, an hour of kFrame
        // steps.
        if (w.time().timeScale() <= 0.f || n > 60L * 3600) {
            detail += ": game time stands still";
            return false;
        }
        w.frame(kFrame);
    }
    return true;
}

bool runFrames(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    for (long i = 0; i < st.frames; ++i)
        run.world().frame(kFrame);
    detail = fmt::format("{} frames", st.frames);
    return true;
}

bool runTimeScale(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    run.world().time().setTimeScale(static_cast<float>(st.seconds));
    detail = fmt::format("time scale {}", st.seconds);
    return true;
}

bool runMark(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    run.setMark(st.mark, Log::written());
    detail = "mark \"" + st.mark + "\"";
    return true;
}

constexpr StepKind kKinds[] = {
    {"advance", parseSeconds, runAdvance}, {"advanceGame", parseSeconds, runAdvanceGame},
    {"frames", parseFrames, runFrames},    {"timeScale", parseTimeScale, runTimeScale},
    {"mark", parseMark, runMark},
};

}  // namespace

std::span<const StepKind> ScenarioTimeSteps::kinds() {
    return kKinds;
}

}  // namespace bc
