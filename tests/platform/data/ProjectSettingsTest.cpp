/*
 * Checks project settings from two sides: the game's own project.json read from disk, and short
 * JSON texts that each exercise one rule. Loading and parsing report through an error list owned
 * by the caller and return a ProjectSettings either way, so a test can look at the object even
 * after a refusal. The settings are also turned into a World, to see that tags, layers and the
 * fixed step arrive there.
 */
#include <utility>

#include <gtest/gtest.h>

#include "platform/data/ProjectSettings.h"
#include "platform/scene/World.h"

using namespace bc;

namespace {

// A fault here is recorded against the calling test but does not stop it; the test goes on with
// whatever load() returned.
ProjectSettings realProject() {
    std::vector<LoadError> errors;
    ProjectSettings p = ProjectSettings::load(std::filesystem::path(BC_ASSETS) / "project.json", errors);
    EXPECT_TRUE(errors.empty()) << describe(errors);
    return p;
}

TEST(ProjectSettings, GameProjectDeclaresItsTagsAndLayers) {
    const ProjectSettings p = realProject();
    EXPECT_EQ(p.tags().front(), "Untagged");
    for (const char* tag :
         {"Player", "Enemy", "Untagged", "Pedestrian", "PedestrianNode", "Target", "PlayerCar", "Delivery",
          "Tank", "Missile", "Water", "blockedArea", "LevelCompleteTarget", "MainCamera", "GameController",
          "Respawn", "Finish", "EditorOnly"})
        EXPECT_TRUE(p.hasTag(tag)) << tag;
    // These layers are pinned to their numbers. The ones in the loop below need only exist, so
    // moving them to another number does not fail this test.
    EXPECT_EQ(p.layerId("Default"), 0);
    EXPECT_EQ(p.layerId("TransparentFX"), 1);
    EXPECT_EQ(p.layerId("Ignore Raycast"), 2);
    EXPECT_EQ(p.layerId("Water"), 4);
    EXPECT_EQ(p.layerId("UI"), 5);
    for (const char* layer : {"Player", "Tank", "Missile(Clone)", "IgnoreWallClipping", "Radar", "Invisible"})
        EXPECT_GE(p.layerId(layer), 0) << layer;
    EXPECT_FALSE(p.layers()[14].empty()) << "projectiles end on layer 14";
    // Unknown is -1 and not 0, since 0 is the layer "Default".
    EXPECT_EQ(p.layerId("Nope"), -1);
}

TEST(ProjectSettings, GameProjectListsScenesPagesAndTheFixedStep) {
    const ProjectSettings p = realProject();
    // The menu is at 0 and the ten levels follow, so a level's number is also its build index.
    // Valid indices run from 0 to 10; 11 and -1 give an empty path.
    ASSERT_EQ(p.scenes().size(), 11u);
    EXPECT_EQ(p.scenePath(0), "scenes/MainMenu.json");
    EXPECT_EQ(p.scenePath(1), "scenes/Level01.json");
    EXPECT_EQ(p.scenePath(10), "scenes/Level10.json");
    EXPECT_EQ(p.scenePath(11), "");
    EXPECT_EQ(p.scenePath(-1), "");
    EXPECT_EQ(p.buildIndexOf("scenes/Level07.json"), 7);
    // The path is normalised before it is compared, so "./" in the middle makes no difference.
    EXPECT_EQ(p.buildIndexOf("scenes/./Level07.json"), 7);
    // The demo has no build index and is reached by its key instead.
    EXPECT_EQ(p.buildIndexOf("scenes/Demo.json"), -1);
    EXPECT_EQ(p.extraScene("demo"), "scenes/Demo.json");
    EXPECT_FLOAT_EQ(p.fixedStep(), 0.02f);
    for (const char* page : {"store", "developer", "privacy"}) {
        const std::string& url = p.url(page);
        EXPECT_TRUE(url.starts_with("https://") || url.starts_with("market://")) << page << ": " << url;
    }
    // The opening brace followed by a quote shows an object with at least one key, handed on as
    // JSON text.
    EXPECT_TRUE(p.adsJson().starts_with("{\""));
    EXPECT_TRUE(p.analyticsJson().starts_with("{\""));
}

TEST(ProjectSettings, GameProjectCollisionMatrix) {
    const ProjectSettings p = realProject();
    // The "false" checks below would also hold for a layer that does not exist, because -1
    // collides with nothing. They depend on these names resolving, which
    // GameProjectDeclaresItsTagsAndLayers checks.
    const int radar = p.layerId("Radar"), player = p.layerId("Player"), missile = p.layerId("Missile(Clone)");
    EXPECT_TRUE(p.collides(0, 0));
    EXPECT_TRUE(p.collides(0, player));
    EXPECT_FALSE(p.collides(radar, 0)) << "the minimap layers touch nothing";
    EXPECT_FALSE(p.collides(player, radar));
    EXPECT_FALSE(p.collides(missile, player));
    EXPECT_FALSE(p.collides(player, missile)) << "a pair is one setting";
    EXPECT_TRUE(p.collides(missile, p.layerId("Tank")));
    EXPECT_FALSE(p.collides(-1, 0));
}

TEST(ProjectSettings, WorldTakesTagsLayersAndFixedStep) {
    const ProjectSettings p = realProject();
    World w(p.toWorldSettings());
    EXPECT_EQ(w.tagId("Untagged"), 0);
    // Zero is "Untagged", so a declared tag of its own has to come out above it.
    EXPECT_GT(w.tagId("EditorOnly"), 0);
    EXPECT_EQ(w.layerId("Projectile"), 14);
    EXPECT_EQ(w.layerName(5), "UI");
    EXPECT_FLOAT_EQ(w.time().fixedDeltaTime(), 0.02f);
}

struct BadProject {
    const char* name;
    const char* json;
    // The start of an error line; what follows, such as the quoted value, may be left out.
    const char* expected;
};
// GoogleTest finds this by the type's namespace and uses it to show the parameter when a test
// fails, so a failure prints the row's name and not its raw bytes.
void PrintTo(const BadProject& b, std::ostream* os) {
    *os << b.name;
}

// Each row breaks one rule. In "Malformed" the stray brace is the 11th character of the text,
// hence column 11. "LayerNameTwice" lists "Default" just once: the clash is with the built-in
// layer 0, which exists without being listed.
const BadProject kBadProjects[] = {
    {"Malformed", "{\"tags\": [}", "project.json: malformed JSON at line 1, column 11"},
    {"UnknownKey", R"({"tag": []})", "project.json:/tag: unknown key \"tag\""},
    {"TagNotString", R"({"tags": ["A", 3]})", "project.json:/tags/1: expected a tag name, got 3"},
    {"TagTwice", R"({"tags": ["A", "A"]})", "project.json:/tags/1: tag \"A\" is listed twice"},
    {"LayerNumberOutOfRange", R"({"layers": {"32": "Far"}})",
     "project.json:/layers/32: expected a layer number 0-31 as the key, got \"32\""},
    {"LayerNameTwice", R"({"layers": {"3": "Default"}})",
     "project.json:/layers/3: layer name \"Default\" is used twice"},
    {"CollisionUnknownLayer", R"({"ignoreCollisions": [["Default", "Lava"]]})",
     "project.json:/ignoreCollisions/0/1: unknown layer \"Lava\""},
    {"CollisionNotAPair", R"({"ignoreCollisions": [["Default"]]})",
     "project.json:/ignoreCollisions/0: expected a pair of layers"},
    {"SceneNotString", R"({"scenes": ["scenes/A.json", 2]})",
     "project.json:/scenes/1: expected a scene path, got 2"},
    {"FixedStepZero", R"({"fixedStep": 0})",
     "project.json:/fixedStep: expected a number of seconds in (0, 1], got 0"},
    {"WorkersNegative", R"({"workers": -1})",
     "project.json:/workers: expected a whole number of worker threads 0-256, got -1"},
    {"WorkersNotWhole", R"({"workers": 1.5})",
     "project.json:/workers: expected a whole number of worker threads 0-256, got 1.5"},
    {"UrlPlainHttp", R"({"urls": {"store": "http://x"}})",
     "project.json:/urls/store: expected an https:// or market:// address, got \"http://x\""},
    {"AdsNotObject", R"({"ads": "on"})", "project.json:/ads: expected an object, got \"on\""},
};

class ProjectFile : public ::testing::TestWithParam<BadProject> {};

TEST_P(ProjectFile, IsRefusedWithThePathAndWhatWasExpected) {
    std::vector<LoadError> errors;
    const ProjectSettings p = ProjectSettings::parse(GetParam().json, "project.json", errors);
    bool found = false;
    // Other faults may be listed beside the wanted one, so a single matching line is enough.
    for (const LoadError& e : errors)
        found |= e.text().starts_with(GetParam().expected);
    EXPECT_TRUE(found) << "wanted: " << GetParam().expected << "\ngot:\n" << describe(errors);
    // One fault discards the whole file, good parts included: "TagNotString" lists a valid tag "A"
    // before the 3, yet "A" is not among the tags afterwards.
    EXPECT_EQ(p.tags(), (std::vector<std::string>{"Untagged"})) << "a refused file gives the defaults";
    EXPECT_EQ(p.layers()[0], "Default");
}

INSTANTIATE_TEST_SUITE_P(Table, ProjectFile, ::testing::ValuesIn(kBadProjects),
                         [](const ::testing::TestParamInfo<BadProject>& i) {
                             // Becomes part of the test's name, so row names must be unique and
                             // made of letters, digits or underscores.
                             return std::string(i.param.name);
                         });

TEST(ProjectSettings, WildcardPairsALayerWithEveryLayer) {
    std::vector<LoadError> errors;
    const ProjectSettings p = ProjectSettings::parse(
        R"({"layers": {"3": "Ghost", "9": "Wall"}, "ignoreCollisions": [["Ghost", "*"], [9, 9]]})", "p.json",
        errors);
    ASSERT_TRUE(errors.empty()) << describe(errors);
    // The wildcard includes the layer itself, so 3 against 3 is off as well. The second pair shows
    // that a bare number works as a layer and that ignoring 9 against 9 leaves 9 against 0 alone.
    for (int l = 0; l < 32; ++l)
        EXPECT_FALSE(p.collides(3, l)) << l;
    EXPECT_FALSE(p.collides(9, 9)) << "a layer by number";
    EXPECT_TRUE(p.collides(9, 0));
    EXPECT_TRUE(p.collides(0, 0));
}

TEST(ProjectSettings, WorkersCapIsReadAndUnsetWithoutTheKey) {
    // -1 stands for "no key" and 0 is a real setting, so the two must stay apart. A file cannot
    // ask for -1 itself, as the "WorkersNegative" row shows.
    for (const auto& [json, want] :
         {std::pair{"{}", -1}, std::pair{R"({"workers": 0})", 0}, std::pair{R"({"workers": 3})", 3}}) {
        std::vector<LoadError> errors;
        EXPECT_EQ(ProjectSettings::parse(json, "p.json", errors).workers(), want) << json;
        EXPECT_TRUE(errors.empty()) << describe(errors);
    }
}

TEST(ProjectSettings, MissingFileSaysSo) {
    std::vector<LoadError> errors;
    ProjectSettings::load("/nonexistent/project.json", errors);
    ASSERT_EQ(errors.size(), 1u);
    // The message carries the file's name without the folder it was looked for in.
    EXPECT_TRUE(errors.front().text().starts_with("project.json: file not found")) << errors.front().text();
}

}  // namespace
