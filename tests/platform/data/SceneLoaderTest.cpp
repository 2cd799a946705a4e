/*
 * Loads well-formed scenes and templates from the fixture assets and compares the resulting world
 * with what they describe: field values, references, hierarchy, transforms, events and template
 * overrides. One fixture loads the same level before its tests; the others start from an empty
 * world and choose what to load. Synchronous loads build at once, while asynchronous ones read and
 * check first and are built when a world frame runs, so those tests call wait() and then frame().
 * Failed loads are checked for leaving the previous scene, its path and its index in place.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "LoaderFixture.h"
#include "platform/scene/Transform.h"

using namespace bc;
using namespace bc::test;

namespace {

// The tolerance applies to x, y and z separately and absorbs the float rounding that comes from
// turning degrees into quaternions and back.
bool near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class SceneLoad : public LoaderFixture {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may rely on the
    // level being there. The six roots are Player, Level, Markers, Sleeper, Crate A and Crate;
    // their children bring the total to twelve objects.
    void SetUp() override {
        const LoadResult r = loader.loadScene("scenes/Level.json");
        ASSERT_TRUE(r.ok()) << describe(r.errors);
        ASSERT_EQ(r.roots.size(), 6u);
    }
};

// The expected values differ from Probe's initial ones, so a field the loader skipped would show
// up: count starts at 0 and must become 7, mode starts at Idle and must become Chase.
TEST_F(SceneLoad, FieldsOfEveryKindTakeTheFileValues) {
    Probe* p = component<Probe>("Player");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "hero");
    EXPECT_TRUE(near(p->offset, {0, 1, 0}));
    EXPECT_EQ(p->tint, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(p->mode, Mode::Chase);
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(p->route.size(), 2u);
    EXPECT_TRUE(near(p->route[0].point, {1, 0, 0}));
    EXPECT_FLOAT_EQ(p->route[0].wait, 1.5f);
    EXPECT_TRUE(near(p->route[1].point, {2, 0, 0}));
    EXPECT_FLOAT_EQ(p->route[1].wait, 0.f) << "a struct field the file leaves out keeps its default";
    EXPECT_TRUE(near(p->home.point, {5, 0, 5}));
    EXPECT_EQ(p->sound.path, "sounds/hit.wav");
    // The scene gives degrees but the field holds a quaternion, so it is turned back into degrees
    // for the comparison.
    EXPECT_TRUE(near(Transform::toEuler(p->turn), {0, 90, 0}));
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
}

TEST_F(SceneLoad, ReferencesPointAtTheObjectsAndComponentsTheyName) {
    Probe* p = component<Probe>("Player");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->target.get(), world.find("Level/Gate")) << "by id";
    EXPECT_EQ(p->door.get(), component<Door>("Level/Gate"))
        << "by path, the first component of the field's type";
    EXPECT_EQ(p->route[0].marker.get(), world.find("Markers/A")) << "inside a list of structs";
    EXPECT_FALSE(p->route[1].marker) << "left out: no reference";
}

TEST_F(SceneLoad, HierarchyTagsLayersAndActiveFlags) {
    // Parents come before their children, and a subtree is finished before the next root starts.
    // Sleeper is listed although it is inactive, because this walks the world's objects and does
    // not search by path.
    EXPECT_EQ(names(), (std::vector<std::string>{"Player", "Camera", "Level", "Gate", "Markers", "A", "B",
                                                 "Sleeper", "Crate A", "Lid", "Crate", "Lid"}));
    GameObject* player = world.find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->layer(), world.layerId("Player"));
    EXPECT_EQ(world.find("Level/Gate")->layer(), 4) << "a layer by number";
    EXPECT_EQ(world.find("Player/Camera")->tag(), "MainCamera");
    EXPECT_EQ(world.find("Player/Camera")->transform().parent(), &player->transform());
    EXPECT_EQ(world.find("Markers")->transform().childCount(), 2u);
    EXPECT_EQ(world.find("Sleeper"), nullptr) << "inactive objects are not found";
    // The second argument includes inactive objects, which is needed here because a lookup by path
    // does not return Sleeper.
    std::vector<Component*> probes = world.findComponents(Probe::staticType(), true);
    auto it = std::find_if(probes.begin(), probes.end(),
                           [](Component* c) { return c->gameObject().name() == "Sleeper"; });
    ASSERT_NE(it, probes.end());
    // The component's enabled flag and the object's active flag are separate settings, and both
    // are off here.
    EXPECT_FALSE(static_cast<Probe*>(*it)->enabled());
    EXPECT_FALSE((*it)->gameObject().activeSelf());
}

// Forward is +z, and a pitch of 90 degrees about x takes (0, 0, 1) to (0, -1, 0). The camera's
// world offset (0, 8, 2) is what a local offset of (0, 1, -4) gives: the parent's scale doubles it
// to (0, 2, -8), then the pitch maps (y, z) to (-z, y).
TEST_F(SceneLoad, TransformTakesPositionEulerDegreesAndScale) {
    Transform& t = world.find("Player")->transform();
    EXPECT_TRUE(near(t.localPosition(), {1, 2, 3}));
    EXPECT_TRUE(near(t.localEulerAngles(), {90, 0, 0}));
    EXPECT_TRUE(near(t.forward(), {0, -1, 0})) << "pitched 90 degrees the object looks straight down";
    EXPECT_TRUE(near(t.localScale(), {2, 2, 2}));
    // The child's local offset is scaled and turned by its parent.
    EXPECT_TRUE(
        near(world.find("Player/Camera")->transform().position(), glm::vec3(1, 2, 3) + glm::vec3(0, 8, 2)));
}

TEST_F(SceneLoad, EventListCallsTheResolvedOperationsInOrder) {
    Probe* p = component<Probe>("Player");
    Door* door = component<Door>("Level/Gate");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(p->onHit.size(), 6u);
    // Comparing pointers shows that the action holds the type's own operation, so invoking it
    // needs no search by name.
    EXPECT_EQ(p->onHit.actions[0].op, Door::staticType().findOperation("Open")) << "resolved at load";
    EXPECT_EQ(p->onHit.actions[2].component, nullptr) << "SetActive is the object's own";
    // Must be fetched before invoke(): one of the actions deactivates B, and after that a lookup
    // by path would return null.
    GameObject* b = world.find("Markers/B");
    p->onHit.invoke();
    EXPECT_TRUE(door->open);
    // The level sets count to 7 and the Add action brings 5.
    EXPECT_EQ(p->count, 12);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(p->label, "hit");
    EXPECT_FALSE(door->enabled()) << "SetEnabled comes with every behaviour";
    EXPECT_EQ(p->target.get(), b) << "an object argument";
}

TEST_F(SceneLoad, TemplateInstancesTakeTheirOverrides) {
    GameObject* a = world.find("Crate A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tag(), "Enemy") << "from the template";
    EXPECT_TRUE(near(a->transform().position(), {10, 0, 0}));
    Probe* pa = a->getComponent<Probe>();
    ASSERT_NE(pa, nullptr);
    EXPECT_EQ(pa->count, 42) << "overridden";
    EXPECT_EQ(pa->label, "crate") << "not overridden";
    // Searching from the parent's transform also finds inactive children. The override switches
    // this lid off, so world.find("Crate A/Lid") would not return it.
    Transform* lid = a->transform().find("Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_FALSE(lid->gameObject().activeSelf());
    EXPECT_EQ(lid->gameObject().getComponent<Marker>()->value, 9);
    EXPECT_EQ(pa->target.get(), &lid->gameObject())
        << "a reference inside the template points into this copy";

    // The second crate uses the same template without these overrides. Its count of 1 and lid
    // value of 2 show that Crate A's changes went into its own copy and not into the shared
    // template.
    GameObject* b = world.find("Crate");
    ASSERT_NE(b, nullptr);
    Probe* pb = b->getComponent<Probe>();
    EXPECT_EQ(pb->count, 1);
    EXPECT_EQ(pb->target.get(), world.find("Crate/Lid"));
    EXPECT_NE(pb->target.get(), pa->target.get());
    EXPECT_EQ(world.find("Crate/Lid")->getComponent<Marker>()->value, 2);
    // The count is that of the scene's own objects; the template behind the two crates adds
    // nothing to it.
    EXPECT_EQ(world.objectCount(), 12u);
}

// SetUp has already loaded the level, so this is a second load. The level's twelve objects go,
// while Services stays and comes first in the list because it was there before the menu was built.
TEST_F(SceneLoad, NextLoadReplacesTheSceneButKeptObjectsStay) {
    GameObject& services = world.createObject("Services");
    world.keepAcrossLoads(services);
    const LoadResult r = loader.loadScene("scenes/Menu.json");
    ASSERT_TRUE(r.ok()) << describe(r.errors);
    EXPECT_EQ(names(), (std::vector<std::string>{"Services", "Menu", "Play", "Quit"}));
    EXPECT_EQ(loader.activeSceneIndex(), 0);
    EXPECT_EQ(loader.activeScenePath(), "scenes/Menu.json");
}

// Overrides come from two depths: the stack template renames the upper crate's lid to TopLid, and
// the scene that uses the stack then sets its marker to 50. The lower crate's lid keeps the value
// 2 from the crate template, so an override reaches just the instance it addresses.
TEST_F(LoaderFixture, NestedTemplatesApplyOverridesFromEveryFile) {
    const LoadResult r = loader.loadScene("scenes/Nested.json");
    ASSERT_TRUE(r.ok()) << describe(r.errors);
    EXPECT_EQ(names(), (std::vector<std::string>{"Pile", "Bottom", "Lid", "Top", "TopLid", "Sign"}));
    GameObject* pile = world.find("Pile");
    ASSERT_NE(pile, nullptr);
    GameObject* topLid = world.find("Pile/Top/TopLid");
    ASSERT_NE(topLid, nullptr) << "renamed by the stack's override";
    EXPECT_EQ(topLid->getComponent<Marker>()->value, 50) << "the outermost file wins";
    EXPECT_TRUE(near(topLid->transform().position(), {0, 2, 0}));
    EXPECT_EQ(world.find("Pile/Bottom/Lid")->getComponent<Marker>()->value, 2);
    EXPECT_EQ(world.find("Pile/Bottom")->getComponent<Probe>()->label, "bottom");
    EXPECT_EQ(world.find("Pile/Top")->getComponent<Probe>()->label, "crate");
    // Three references written at different depths must end at one object. The rename must not
    // break them, even where the reference was written with the lid's earlier name.
    EXPECT_EQ(pile->getComponent<Probe>()->target.get(), topLid)
        << "files address objects by the names they write";
    EXPECT_EQ(world.find("Pile/Sign")->getComponent<Probe>()->target.get(), topLid);
    EXPECT_EQ(world.find("Pile/Top")->getComponent<Probe>()->target.get(), topLid);
}

TEST_F(LoaderFixture, TemplateLoadedOnceIsCopiedAtRunTime) {
    GameObject* t = loader.loadTemplate("templates/Crate.json");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isTemplate());
    // The same pointer comes back, so callers share one template and must copy it with
    // instantiate() before changing anything.
    EXPECT_EQ(loader.loadTemplate("templates/Crate.json"), t) << "kept for the next use";
    EXPECT_EQ(world.objectCount(), 0u) << "a template is not in the scene";
    GameObject& copy = world.instantiate(*t, {3, 0, 4}, Transform::fromEuler({0, 90, 0}));
    EXPECT_EQ(copy.name(), "Crate(Clone)");
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_TRUE(near(copy.transform().position(), {3, 0, 4}));
    Transform* lid = copy.transform().find("Lid");
    ASSERT_NE(lid, nullptr);
    // The lid sits one unit straight above the crate. A turn about y leaves (0, 1, 0) as it is, so
    // its position is (3, 0, 4) plus (0, 1, 0).
    EXPECT_TRUE(near(lid->position(), {3, 1, 4}));
    // The handle is redirected during the copy; otherwise the clone would still aim at the
    // template's lid.
    EXPECT_EQ(copy.getComponent<Probe>()->target.get(), &lid->gameObject());
    EXPECT_TRUE(copy.compareTag("Enemy"));
    EXPECT_EQ(world.objectCount(), 2u);
}

// The error list is an optional pointer, and a null result is the sign of failure.
TEST_F(LoaderFixture, TemplateWithErrorsGivesNoTemplate) {
    std::vector<LoadError> errors;
    EXPECT_EQ(loader.loadTemplate("templates/LoopA.json", &errors), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().message.find("broken template chain"), std::string::npos) << describe(errors);
    EXPECT_EQ(loader.loadTemplate("templates/Nowhere.json", &errors), nullptr);
    // The same list is passed twice, so the search covers its whole text and holds whether or not
    // the earlier errors are still in it.
    EXPECT_NE(describe(errors).find("file not found"), std::string::npos) << describe(errors);
}

// A successful load first gives the loader a path to keep, and the two extra objects are changes
// made since then. Both the path and those objects must survive the failure, so the world is
// neither cleared nor reloaded.
TEST_F(LoaderFixture, FailedLoadLeavesTheWorldAsItWas) {
    ASSERT_TRUE(loader.loadScene("scenes/Menu.json").ok());
    GameObject& old = world.createObject("Old");
    world.createObject("Child", &old.transform()).addComponent<Door>();
    const std::vector<std::string> before = names();
    // Bad.json has a good object before the bad one: neither may appear.
    const LoadResult r = loader.loadScene("scenes/Bad.json");
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.roots.empty());
    EXPECT_EQ(names(), before);
    EXPECT_EQ(world.find("Fine"), nullptr);
    EXPECT_NE(world.find("Old/Child"), nullptr);
    EXPECT_EQ(loader.activeScenePath(), "scenes/Menu.json");
    // Some work is done at the end of a frame, so one frame is run to bring out a delayed creation
    // or removal that the check above could not see.
    world.frame(1.f / 60.f);
    EXPECT_EQ(names(), before) << "nothing is left pending for the end of the frame either";
}

// Follows one request through its stages. Until wait() returns, reading may be at any point, so
// progress is bounded by 0.9 and not compared exactly; after it the value is exactly 0.9. The next
// frame swaps the scenes and takes it to 1.
TEST_F(LoaderFixture, AsyncLoadByBuildIndexBuildsAtTheEndOfAFrame) {
    ASSERT_TRUE(loader.loadScene("scenes/Menu.json").ok());
    GameObject& services = world.createObject("Services");
    world.keepAcrossLoads(services);

    auto op = loader.loadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->buildIndex(), 1);
    EXPECT_EQ(op->scenePath(), "scenes/Level.json");
    EXPECT_FALSE(op->isDone());
    EXPECT_LE(op->progress(), 0.9f);
    // Blocks until reading and checking are finished but does not build, so a caller that needs
    // the new scene must still run a frame.
    op->wait();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f) << "read and checked, not yet built";
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(world.find("Menu"), nullptr) << "the old scene stays until the frame ends";

    world.frame(1.f / 60.f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed()) << describe(op->errors());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(world.find("Menu"), nullptr);
    EXPECT_NE(world.find("Services"), nullptr) << "kept across loads";
    EXPECT_NE(world.find("Player/Camera"), nullptr);
    EXPECT_EQ(loader.activeSceneIndex(), 1);
    EXPECT_EQ(loader.activeScenePath(), "scenes/Level.json");
}

// The three cases fail at different stages: index 2 names a scene that is not on disk, 3 one with
// a wrong field value, and 9 lies beyond the project's list. An unknown index still returns an
// operation that reports the failure, so the caller handles all three in the same way.
TEST_F(LoaderFixture, AsyncLoadThatFailsSaysWhyAndChangesNothing) {
    ASSERT_TRUE(loader.loadScene("scenes/Menu.json").ok());
    const std::vector<std::string> before = names();
    struct Case {
        int index;
        std::string expected;
    };
    for (const Case& c : {Case{2, "scenes/Missing.json: file not found"},
                          Case{3,
                               "scenes/Bad.json:/objects/1/components/0/fields/speed: expected a number, got "
                               "\"fast\""},
                          Case{9, "project.json:/scenes: no scene with build index 9"}}) {
        auto op = loader.loadSceneAsync(c.index);
        op->wait();
        // A failed request also needs its frame before the test expects it to be done.
        world.frame(1.f / 60.f);
        EXPECT_TRUE(op->isDone()) << c.index;
        EXPECT_TRUE(op->failed()) << c.index;
        ASSERT_FALSE(op->errors().empty()) << c.index;
        EXPECT_NE(op->errors().front().text().find(c.expected), std::string::npos)
            << op->errors().front().text();
        EXPECT_EQ(names(), before) << c.index;
        EXPECT_EQ(loader.activeSceneIndex(), 0);
    }
}

// One frame completes both requests, in the order they were made: the level is built and then
// replaced by the menu. Waiting for both first means that neither can lag behind, and the opposite
// order would leave index 1 active.
TEST_F(LoaderFixture, AsyncLoadsFinishInTheOrderAsked) {
    auto level = loader.loadSceneAsync(1);
    auto menu = loader.loadSceneAsync(0);
    level->wait();
    menu->wait();
    world.frame(1.f / 60.f);
    EXPECT_TRUE(level->isDone());
    EXPECT_TRUE(menu->isDone());
    EXPECT_EQ(loader.activeSceneIndex(), 0) << "the later request wins";
    EXPECT_EQ(names(), (std::vector<std::string>{"Menu", "Play", "Quit"}));
}

TEST_F(LoaderFixture, ExtraScenesLoadByPath) {
    // extraScene() gives a string, and the explicit path selects the overload that takes a path.
    // Both the operation and the loader then report -1 as the build index.
    auto op = loader.loadSceneAsync(std::filesystem::path(project.extraScene("nested")));
    op->wait();
    world.frame(1.f / 60.f);
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed()) << describe(op->errors());
    EXPECT_EQ(op->buildIndex(), -1);
    EXPECT_EQ(loader.activeSceneIndex(), -1);
    EXPECT_EQ(loader.activeScenePath(), "scenes/Nested.json");
}

TEST_F(LoaderFixture, LoadedBehavioursAreCreatedAndRunTheirFirstFrame) {
    ASSERT_TRUE(loader.loadScene("scenes/Level.json").ok());
    // Checked before a frame has run: creation is part of the load itself. The frame below then
    // shows that the loaded behaviours get through their first update.
    EXPECT_TRUE(component<Door>("Level/Gate")->created());
    EXPECT_TRUE(component<Door>("Level/Gate")->isActiveAndEnabled());
    world.frame(1.f / 60.f);
    EXPECT_TRUE(world.find("Level/Gate")->activeInHierarchy());
}

// Validation is the read-and-check half of a load, so the object count must still be zero after
// all six calls.
TEST_F(LoaderFixture, EveryFixtureAndAssetFileValidates) {
    for (const char* f : {"scenes/Menu.json", "scenes/Level.json", "scenes/Nested.json",
                          "templates/Crate.json", "templates/Stack.json"})
        EXPECT_TRUE(loader.validate(f).empty()) << f << "\n" << describe(loader.validate(f));
    EXPECT_FALSE(loader.validate("scenes/Bad.json").empty());
    EXPECT_EQ(world.objectCount(), 0u) << "validating builds nothing";
}

}  // namespace

namespace bc::test {

TEST_F(LoaderFixture, ListenersHearEachBuiltSceneWithAStableContentHash) {
    // The listener captures this list by reference and stays registered on the loader, so no load
    // may run after the test body has returned.
    std::vector<SceneLoader::Loaded> heard;
    loader.onSceneLoaded([&](const SceneLoader::Loaded& l) {
        heard.push_back(l);
        EXPECT_NE(world.find("Level"), nullptr) << "the scene is built when listeners hear of it";
    });
    ASSERT_TRUE(loader.loadScene("scenes/Level.json").ok());
    ASSERT_TRUE(loader.loadScene("scenes/Level.json").ok());
    EXPECT_FALSE(loader.loadScene("scenes/Bad.json").ok());
    // The root has to be called "Level" because the listener looks that name up for each announced
    // scene. The different content is what makes the third hash differ from the first two.
    ASSERT_TRUE(loader.loadSceneText(R"({"objects": [{"name": "Level"}]})", "inline.json").ok());
    // Four loads are made and Bad.json is refused, which leaves three announcements; index 2 is
    // therefore the inline scene.
    ASSERT_EQ(heard.size(), 3u) << "a failed load is not announced";
    EXPECT_EQ(heard[0].path, "scenes/Level.json");
    EXPECT_EQ(heard[0].buildIndex, 1);
    EXPECT_EQ(heard[0].contentHash, heard[1].contentHash);
    EXPECT_NE(heard[0].contentHash, heard[2].contentHash);
}

}  // namespace bc::test
