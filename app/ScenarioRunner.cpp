#include "app/ScenarioRunner.h"

#include <cstdint>
#include <cstdio>
#include <exception>

#include "app/StepKind.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Log.h"
#include "platform/scene/World.h"

namespace bc {

ScenarioRunner::ScenarioRunner(Services services) : s_(services), run_(services) {}
ScenarioRunner::~ScenarioRunner() = default;

// Leaves the start scene loaded, or prints the reason and returns false. A path is loaded within
// the call, while a build index goes through the asynchronous loader and may need frames to
// finish.
bool ScenarioRunner::loadScene() {
    s_.loader.setWaitForReads(true);  // a scene asked for in a step is there at the end of that frame
    if (!scenario_.scenePath.empty()) {
        LoadResult r = s_.loader.loadScene(scenario_.scenePath);
        if (!r.ok()) {
            std::printf("scene %s did not load:\n%s\n", scenario_.scenePath.c_str(),
                        describe(r.errors).c_str());
            return false;
        }
        return true;
    }
    auto op = s_.loader.loadSceneAsync(scenario_.level);
    op->wait();  // the read runs on the loader's thread: the scenario starts at the same frame every time
    // The load is completed by running world frames. The bound is 3600 frames, one minute at 1/60
    // s, so a load that does not finish ends in an error instead of a hang.
    for (int i = 0; i < 60 * 60 && !op->isDone(); ++i)
        s_.world.frame(1.f / 60.f);
    if (op->failed() || !op->isDone()) {
        std::printf("level %d did not load:\n%s\n", scenario_.level, describe(op->errors()).c_str());
        return false;
    }
    return true;
}

int ScenarioRunner::run(Scenario scenario) {
    scenario_ = std::move(scenario);
    std::printf("scenario %s\n", scenario_.file.c_str());
    const std::uint64_t logAtStart = Log::written();  // counts from the start see the scene's load too
    if (!loadScene()) {
        std::printf("0 passed, 1 failed\n");
        return 1;
    }
    run_.setMark("", logAtStart);
    for (std::size_t i = 0; i < scenario_.steps.size(); ++i) {
        const ScenarioStep& st = scenario_.steps[i];
        std::string detail;
        bool ok = false;
        try {
            ok = st.kind->run(run_, st, detail);
        } catch (const std::exception& e) {
            detail += std::string(": ") + e.what();
        }
        (ok ? passed_ : failed_)++;
        std::printf("%-6s %zu %s\n", ok ? "ok" : "FAILED", i + 1, detail.c_str());
    }
    std::printf("%d passed, %d failed\n", passed_, failed_);
    std::fflush(stdout);
    return failed_ == 0 ? 0 : 1;
}

}  // namespace bc
