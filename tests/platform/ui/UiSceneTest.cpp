/*
 * Loads a HUD scene from the test assets with the real registry, settings and loader, then checks
 * what a player or a script would get from it. The fixture builds a new world for each test and
 * loads the scene in SetUp, so the tests start from the file's values and share no state. Input is
 * posted as pointer events and takes effect when a world frame runs, while operations invoked
 * through the registry act at once. The tests look objects up by path and judge the result by
 * component fields.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/MinimapDisplay.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITween.h"
#include "platform/ui/UiTypes.h"

using namespace bc;
using bc::test::sameRect;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(BC_FIXTURES) / "ui";

// Uses EXPECT because ASSERT needs a function that returns void; settings errors mark the test as
// failed but the settings are still returned.
ProjectSettings hudProject() {
    std::vector<LoadError> errors;
    ProjectSettings p = ProjectSettings::load(kAssets / "project.json", errors);
    EXPECT_TRUE(errors.empty()) << describe(errors);
    return p;
}

TypeRegistry uiRegistry() {
    TypeRegistry r;
    registerRenderTypes(r);
    registerUiTypes(r);
    return r;
}

// The HUD scene, loaded through the scene loader as the game loads it, on a 1280 x 720 screen.
class HudScene : public ::testing::Test {
  protected:
    // Declaration order matters: the world is built from the project's settings, and the loader
    // takes the world, registry and project. Destruction runs the other way, so the loader and the
    // services go before the world they refer to.
    TypeRegistry registry = uiRegistry();
    ProjectSettings project = hudProject();
    World world{project.toWorldSettings()};
    Input input{world};
    UiSystem ui{world};
    SceneLoader loader{world, registry, project, kAssets};

    // Loading happens here rather than in a constructor so that ASSERT can be used: when the scene
    // does not load, the test body is skipped.
    void SetUp() override {
        const LoadResult r = loader.loadScene("scenes/Hud.json");
        ASSERT_TRUE(r.ok()) << describe(r.errors);
    }
    // Inactive objects are searched too, since Hud/Menu starts closed and its components are read
    // before it opens.
    GameObject& at(std::string_view path) {
        GameObject* o = world.findIncludingInactive(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <class T>
    T& get(std::string_view path) {
        T* c = at(path).getComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    // Press and release go into separate frames, so each is handled by its own frame; a tap
    // therefore takes two frames of 1/60 s.
    void tap(glm::vec2 p) {
        input.post(InputEvent::pointerDown(0, p));
        world.frame(1.f / 60.f);
        input.post(InputEvent::pointerUp(0, p));
        world.frame(1.f / 60.f);
    }
    glm::vec2 centre(std::string_view path) { return get<RectTransform>(path).screenRect().center(); }
};

TEST_F(HudScene, DesignerValuesComeFromTheFile) {
    const Canvas& canvas = get<Canvas>("Hud");
    EXPECT_EQ(canvas.matchWidthOrHeight, 1.f);
    EXPECT_EQ(canvas.sortingOrder, 2);
    EXPECT_EQ(ui.canvases(), std::vector<Canvas*>{&get<Canvas>("Hud")});

    const Text& score = get<Text>("Hud/Score");
    EXPECT_EQ(score.text, "0");
    EXPECT_EQ(score.fontSize, 32);
    EXPECT_EQ(score.alignment, TextAlignment::MiddleRight);
    EXPECT_EQ(score.color, (Color{1, 0.8f, 0, 1}));
    EXPECT_FALSE(score.raycastTarget);
    // Laid-out rects are computed, so they are compared within 0.001 per coordinate, while values
    // read from the file must match exactly.
    EXPECT_TRUE(sameRect(get<RectTransform>("Hud/Score").rect(), {{20, 660}, {220, 700}}));

    const Image& health = get<Image>("Hud/Health");
    EXPECT_EQ(health.fillAmount, 0.75f);
    EXPECT_EQ(health.fillMethod, ImageFillMethod::Radial360);
    EXPECT_EQ(health.fillOrigin, 2);
    EXPECT_FALSE(health.fillClockwise);
    EXPECT_TRUE(health.preserveAspect);
    EXPECT_EQ(health.color, (Color{0, 1, 0, 0.5f}));
    // Pivot at the left middle: the rect's own frame starts at its left edge.
    EXPECT_TRUE(sameRect(get<RectTransform>("Hud/Health").localRect(), {{0, -10}, {200, 10}}));
    // The same 200 x 20 rect with its pivot at (540, 30): x runs from 540 + 0 to 540 + 200, y from
    // 30 - 10 to 30 + 10.
    EXPECT_TRUE(sameRect(get<RectTransform>("Hud/Health").rect(), {{540, 20}, {740, 40}}));

    const UITween& tween = get<UITween>("Hud/Menu");
    EXPECT_EQ(tween.open.kind, TweenKind::Fade);
    EXPECT_EQ(tween.open.duration, 0.3f);
    EXPECT_EQ(tween.close.kind, TweenKind::Slide);
    EXPECT_EQ(tween.close.offset, glm::vec2(0, -600));
    EXPECT_TRUE(tween.useUnscaledTime);
    EXPECT_EQ(get<CanvasGroup>("Hud/Menu").alpha, 0.5f);

    const MinimapDisplay& map = get<MinimapDisplay>("Hud/Minimap");
    // Comparing pointers shows that the reference in the file was resolved to the live camera of
    // another object.
    EXPECT_EQ(map.camera.get(), at("MinimapCamera").getComponent<Camera>());
    EXPECT_TRUE(map.showing());
    EXPECT_FALSE(map.switchable);
}

TEST_F(HudScene, EventListsReachTheRegisteredOperations) {
    world.time().setTimeScale(0.f);  // paused: the menu's tween runs in real time
    tap(centre("Hud/MenuButton"));
    EXPECT_TRUE(at("Hud/Menu").activeSelf()) << "Toggle opens the menu";
    // Longer than the 0.3 s opening fade, so the tween must have ended by the next check.
    world.advance(0.35);
    EXPECT_FALSE(get<UITween>("Hud/Menu").isPlaying());
    EXPECT_EQ(get<CanvasGroup>("Hud/Menu").alpha, 0.5f) << "faded in to the designer's alpha";

    tap(centre("Hud/MenuButton"));
    world.advance(0.25);
    EXPECT_FALSE(at("Hud/Menu").activeSelf()) << "the second request closes it";

    // One tap runs a list of several actions; the fill amount goes from the file's 0.75 to the
    // upper limit of 1.
    tap(centre("Hud/Bonus"));
    EXPECT_EQ(get<Text>("Hud/Score").text, "10") << "SetText";
    EXPECT_EQ(get<Image>("Hud/Health").fillAmount, 1.f) << "SetFillAmount, held to 1";
    EXPECT_FALSE(get<Button>("Hud/MenuButton").interactable) << "SetInteractable";
    // The menu is closed at this point, so a working toggle would open it; staying inactive shows
    // that the tap was ignored.
    tap(centre("Hud/MenuButton"));
    world.advance(0.35);
    EXPECT_FALSE(at("Hud/Menu").activeSelf()) << "a button made non-interactable does nothing";
}

TEST_F(HudScene, PressAndReleaseListsFromTheFile) {
    input.post(InputEvent::pointerDown(3, centre("Hud/Gas")));
    world.frame(1.f / 60.f);
    EXPECT_EQ(get<Text>("Hud/Score").text, "gas");
    EXPECT_TRUE(input.pointerTakenByUi(3));
    // The release is posted at the middle of the screen rather than at the button's centre, and
    // the release list must still run for the pointer that pressed it.
    input.post(InputEvent::pointerUp(3, {640, 360}));
    world.frame(1.f / 60.f);
    EXPECT_EQ(get<Text>("Hud/Score").text, "coast");
}

TEST_F(HudScene, OperationsByNameForScripts) {
    const struct {
        const char* type;
        const char* op;
    } ops[] = {{"Button", "Click"},          {"Button", "SetInteractable"},
               {"Text", "SetText"},          {"Image", "SetFillAmount"},
               {"Image", "SetSprite"},       {"UITween", "Toggle"},
               {"CanvasGroup", "SetAlpha"},  {"CanvasGroup", "SetInteractable"},
               {"MinimapDisplay", "Toggle"}, {"Image", "SetColorAlpha"},
               {"Text", "SetRaycastTarget"}};
    for (const auto& o : ops) {
        const ComponentType* t = registry.find(o.type);
        // A missing type stops the test before it is dereferenced; a missing operation is only
        // recorded, so the rest of the table is still checked.
        ASSERT_NE(t, nullptr) << o.type;
        EXPECT_NE(t->findOperation(o.op), nullptr) << o.type << "." << o.op;
    }
    // A scenario's calls: the Bonus button's Click runs its list; Press and Release act as a finger.
    const Operation* click = registry.find("Button")->findOperation("Click");
    click->invoke(get<Button>("Hud/Bonus"), *click, {});
    EXPECT_EQ(get<Text>("Hud/Score").text, "10");
    const ComponentType& events = *registry.find("PointerEvents");
    const Operation* press = events.findOperation("Press");
    const Operation* release = events.findOperation("Release");
    ASSERT_TRUE(press && release);
    press->invoke(get<PointerEvents>("Hud/Gas"), *press, {});
    EXPECT_EQ(get<Text>("Hud/Score").text, "gas");
    // A scripted press is held under its own pointer id until Release, without any input event or
    // world frame.
    EXPECT_EQ(ui.pressedElement(UiSystem::kScriptPointer), &at("Hud/Gas"));
    release->invoke(get<PointerEvents>("Hud/Gas"), *release, {});
    EXPECT_EQ(get<Text>("Hud/Score").text, "coast");
}

}  // namespace
