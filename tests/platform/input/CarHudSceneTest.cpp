/*
 * Loads a HUD scene from the fixture folder and checks that its buttons and its pause event list
 * work through the real input service. Types are registered first, since the loader builds
 * components from the registry, and world, input and loader then share one set of project
 * settings. Each button is pressed directly on its component and its axis is read back after one
 * frame. Finally the pause list is invoked, and the buttons and both axes must be back at rest.
 */
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/input/InputTypes.h"
#include "platform/input/VirtualAxisButton.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/EventList.h"
#include "platform/scene/World.h"

using namespace bc;

namespace {

const std::filesystem::path kInputAssets = std::filesystem::path(BC_FIXTURES) / "input";

// The pause button of the HUD: its event list is what the game runs when it pauses.
class PauseSwitch : public Behaviour {
    BC_COMPONENT(PauseSwitch, Behaviour)
  public:
    EventList onPause;
};

ProjectSettings project() {
    std::vector<LoadError> errors;
    ProjectSettings p = ProjectSettings::load(kInputAssets / "project.json", errors);
    EXPECT_TRUE(errors.empty()) << describe(errors);
    return p;
}

TEST(CarHudScene, ButtonsFromASceneFileDriveTheAxesAndPauseSetsThemNeutral) {
    TypeRegistry registry;
    registerInputTypes(registry);
    // The name given here is the one under which scene data reaches the field, so it has to match
    // the scene file.
    registry.add<PauseSwitch>().field<&PauseSwitch::onPause>("onPause");
    const ProjectSettings settings = project();
    World world(settings.toWorldSettings());
    // Created before the scene loads, so the service is already there when the loaded components
    // come up.
    Input input(world);
    SceneLoader loader(world, registry, settings, kInputAssets);
    const LoadResult r = loader.loadScene("scenes/CarHud.json");
    ASSERT_TRUE(r.ok()) << describe(r.errors);

    struct Expect {
        const char* path;
        const char* axis;
        float value;
    } const buttons[] = {{"CarButtons/Accel", "Vertical", 1.f},
                         {"CarButtons/brake", "Vertical", -1.f},
                         {"CarButtons/left", "Horizontal", -1.f},
                         {"CarButtons/right", "Horizontal", 1.f}};  // the default axis
    for (const Expect& e : buttons) {
        auto* b = world.find(e.path)->getComponent<VirtualAxisButton>();
        ASSERT_NE(b, nullptr) << e.path;
        EXPECT_EQ(b->axisName, e.axis) << e.path;
        EXPECT_EQ(b->value, e.value) << e.path;
        // No button is released inside this loop. Accel is still pressed when brake goes down, yet
        // Vertical must read -1, so the latest press on an axis decides its value.
        b->press();
        world.frame(1.f / 60.f);
        EXPECT_EQ(input.getAxisRaw(e.axis), e.value) << e.path;
    }
    // Runs what the scene file wired to the list; the test itself never calls release on a button.
    world.find("PauseButton")->getComponent<PauseSwitch>()->onPause.invoke();
    world.frame(1.f / 60.f);
    for (const Expect& e : buttons)
        EXPECT_FALSE(world.find(e.path)->getComponent<VirtualAxisButton>()->isPressed()) << e.path;
    EXPECT_EQ(input.getAxisRaw("Vertical"), 0.f);
    EXPECT_EQ(input.getAxisRaw("Horizontal"), 0.f);
}

}  // namespace
