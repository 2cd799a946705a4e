#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/PlatformServices.h"
#include "platform/PlatformTypes.h"
#include "platform/data/ProjectSettings.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/WorkerPool.h"
#include "platform/scene/World.h"

namespace bc::test {
namespace {

// The engine's services size the world's worker pool from the project's cap, or the caller's (the
// command line's) in its place; none at 0. The pool leaves the world with the services.
TEST(WorkerSetting, TheProjectsCapOrTheOverrideSizesTheWorldsPool) {
    struct Case {
        const char* project;
        int override;
        int workers;  // 0: no pool
    };
    const int most = WorkerPool::defaultWorkers();
    for (const Case c : {Case{"{}", -1, most}, Case{R"({"workers": 0})", -1, 0},
                         Case{R"({"workers": 1})", -1, std::min(1, most)},
                         Case{R"({"workers": 0})", 1, std::min(1, most)}, Case{"{}", 0, 0}}) {
        SCOPED_TRACE(std::string(c.project) + " " + std::to_string(c.override));
        std::vector<LoadError> errors;
        const ProjectSettings project = ProjectSettings::parse(c.project, "project.json", errors);
        ASSERT_TRUE(errors.empty());
        TypeRegistry registry;
        registerPlatformTypes(registry);
        World world(project.toWorldSettings());
        PlatformServices::Options o;
        o.mute = true;
        o.workers = c.override;
        auto services = std::make_unique<PlatformServices>(world, registry, project, nullptr, o);
        const WorkerPool* pool = world.service<WorkerPool>();
        EXPECT_EQ(pool, services->workers());
        EXPECT_EQ(pool ? pool->workers() : 0, c.workers);
        services.reset();
        EXPECT_EQ(world.service<WorkerPool>(), nullptr);
    }
}

}  // namespace
}  // namespace bc::test
