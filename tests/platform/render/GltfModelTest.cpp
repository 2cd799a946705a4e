#include <cmath>
#include <filesystem>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/GltfModel.h"

using namespace bc;

namespace {

// Written by tools/make-gltf-fixtures.py.
const std::filesystem::path kModels = test::kRenderAssets / "models";

glm::vec3 skinned(const GltfModel& m, const std::vector<glm::mat4>& skin, const GltfModel::Vertex& v) {
    glm::mat4 s(0.f);
    for (int k = 0; k < 4; ++k)
        s += skin[static_cast<std::size_t>(v.joints[k])] * v.weights[k];
    (void)m;
    return glm::vec3(s * glm::vec4(v.position, 1.f));
}

void expectNear(const glm::vec3& got, const glm::vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST(GltfModel, TheSkinnedArmLoadsWithItsClipsAndPosesItsBonesAsTheClipSaysHalfWayThrough) {
    std::vector<LoadError> errors;
    const auto model = GltfModel::load(kModels / "SkinnedArm.gltf", errors);
    ASSERT_TRUE(model) << describe(errors);
    EXPECT_TRUE(model->skinned());
    ASSERT_EQ(model->clips().size(), 2u);
    EXPECT_EQ(model->findClip("Idle"), 0);
    EXPECT_EQ(model->findClip("Walk"), 1);
    EXPECT_EQ(model->findClip("Run"), -1);
    EXPECT_FLOAT_EQ(model->clips()[1].duration, 1.f);
    EXPECT_EQ(model->vertices().size(), 6u);
    EXPECT_EQ(model->indices().size(), 12u);
    EXPECT_FLOAT_EQ(model->height(), 2.f);

    std::vector<glm::mat4> world(model->nodes().size()), skin(model->joints().size());
    const int shoulder = model->findNode("Shoulder"), elbow = model->findNode("Elbow");
    // At rest every skinning matrix is the identity: the mesh stays where it was modelled.
    model->pose(-1, 0.f, world);
    model->skinMatrices(world, skin);
    for (const glm::mat4& s : skin)
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_NEAR(s[c][r], c == r ? 1.f : 0.f, 1e-5f);

    // "Walk" at 0.5 s: the shoulder half-way along its slide, the elbow turned 45 degrees about +Z.
    model->pose(model->findClip("Walk"), 0.5f, world);
    expectNear(glm::vec3(world[static_cast<std::size_t>(shoulder)][3]), {0, 1, 1}, "shoulder");
    expectNear(glm::vec3(world[static_cast<std::size_t>(elbow)][3]), {0, 2, 1}, "elbow");
    const glm::vec3 elbowUp = glm::vec3(world[static_cast<std::size_t>(elbow)] * glm::vec4(0, 1, 0, 0));
    const float h = std::sqrt(0.5f);
    expectNear(elbowUp, {-h, h, 0}, "the forearm leans 45 degrees toward -X");
    // The skin follows: the tip (all elbow) turns with the forearm, the root (all shoulder) only slides,
    // and the middle row (half each) sits at the elbow.
    model->skinMatrices(world, skin);
    for (const GltfModel::Vertex& v : model->vertices()) {
        const glm::vec3 p = skinned(*model, skin, v);
        if (v.position.y == 3.f)
            expectNear(p, glm::vec3(0, 2, 1) + glm::vec3(v.position.x * h - h, v.position.x * h + h, 0), "tip");
        else if (v.position.y == 1.f)
            expectNear(p, v.position + glm::vec3(0, 0, 1), "root");
        else
            EXPECT_NEAR(p.y, 2.f + 0.5f * v.position.x * h, 1e-4f) << "middle";
    }
    // Past the clip's end it holds the last key; "Idle" leaves the arm at rest.
    model->pose(1, 5.f, world);
    expectNear(glm::vec3(world[static_cast<std::size_t>(shoulder)][3]), {0, 1, 2}, "held at the end");
    model->pose(0, 0.5f, world);
    expectNear(glm::vec3(world[static_cast<std::size_t>(elbow)][3]), {0, 2, 0}, "idle");
}

// Clips laid over each other: the later one's channels win for the nodes it keys, the rest keep the
// earlier ones'. Idle keys the elbow alone (upright); Walk slides the shoulder and turns the elbow.
TEST(GltfModel, ALaterClipReplacesOnlyTheChannelsItHas) {
    std::vector<LoadError> errors;
    const auto model = GltfModel::load(kModels / "SkinnedArm.gltf", errors);
    ASSERT_TRUE(model) << describe(errors);
    std::vector<glm::mat4> world(model->nodes().size());
    const auto shoulder = static_cast<std::size_t>(model->findNode("Shoulder"));
    const auto elbow = static_cast<std::size_t>(model->findNode("Elbow"));
    const GltfModel::ClipTime walkThenIdle[] = {{model->findClip("Walk"), 0.5f}, {model->findClip("Idle"), 0.5f}};
    model->pose(walkThenIdle, world);
    expectNear(glm::vec3(world[shoulder][3]), {0, 1, 1}, "the walk's slide");
    expectNear(glm::vec3(world[elbow] * glm::vec4(0, 1, 0, 0)), {0, 1, 0}, "idle's upright forearm");
    const GltfModel::ClipTime idleThenWalk[] = {walkThenIdle[1], walkThenIdle[0]};
    model->pose(idleThenWalk, world);
    const float h = std::sqrt(0.5f);
    expectNear(glm::vec3(world[elbow] * glm::vec4(0, 1, 0, 0)), {-h, h, 0}, "the walk's turn on top");
}

TEST(GltfModel, TheWalkerHasAHumanoidsJointsAndThreeClips) {
    std::vector<LoadError> errors;
    const auto model = GltfModel::load(kModels / "Walker.gltf", errors);
    ASSERT_TRUE(model) << describe(errors);
    EXPECT_EQ(model->joints().size(), 19u);
    for (const char* clip : {"Idle", "Walk", "Run"})
        EXPECT_GE(model->findClip(clip), 0) << clip;
    EXPECT_NEAR(model->height(), 1.8f, 0.1f);
}

TEST(GltfModel, AStaticModelHasItsNodePlacementBakedIn) {
    std::vector<LoadError> errors;
    const auto model = GltfModel::load(kModels / "Crate.gltf", errors);
    ASSERT_TRUE(model) << describe(errors);
    EXPECT_FALSE(model->skinned());
    EXPECT_TRUE(model->clips().empty());
    EXPECT_EQ(model->vertices().size(), 24u);
    float low = 1e9f;
    for (const auto& v : model->vertices())
        low = std::min(low, v.position.y);
    EXPECT_FLOAT_EQ(low, 1.5f) << "the unit box 2 m up";
    // Its material's base colour on every vertex, the brightest emissive channel as its glow.
    for (const auto& v : model->vertices())
        EXPECT_EQ(v.color, glm::vec4(0.5f, 0.25f, 0.125f, 0.5f));
}

TEST(GltfModel, AFileThatCannotBeUsedIsAnErrorNamingTheFileAndWhatIsWrong) {
    struct Case {
        const char* file;
        std::uintmax_t maxBytes;
        const char* says;  // in the error's text
    };
    for (const Case& c : {Case{"Broken.gltf", GltfModel::kMaxFileBytes, "Broken.gltf"},
                          Case{"MissingBuffer.gltf", GltfModel::kMaxFileBytes, "nowhere.bin"},
                          Case{"SkinnedArm.gltf", 1000, "more than the 1000"},
                          Case{"NoSuchModel.gltf", GltfModel::kMaxFileBytes, "cannot read"}}) {
        std::vector<LoadError> errors;
        EXPECT_FALSE(GltfModel::load(kModels / c.file, errors, c.maxBytes)) << c.file;
        ASSERT_FALSE(errors.empty()) << c.file;
        EXPECT_NE(errors.front().file.find(c.file), std::string::npos) << errors.front().text();
        EXPECT_NE(describe(errors).find(c.says), std::string::npos) << describe(errors);
    }
}

}  // namespace
