/*
 * Tests line rendering data on its own, then render components as they come out of scene files.
 * The scene tests go through the fixture's loader: JSON becomes objects and components, and the
 * tests read the resulting fields or fire an event list. The last one also checks how mistakes in
 * a scene are reported.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

using namespace bc;
using bc::test::RenderFixture;

TEST(LineRenderer, PointsInWorldOrObjectSpaceAndWidthAlongTheLine) {
    World w;
    GameObject& o = w.createObject("Rope");
    o.transform().setPosition({10, 0, 0});
    o.transform().setEulerAngles({0, 90, 0});
    LineRenderer& line = o.addComponent<LineRenderer>();
    line.setPositionCount(2);
    // Point 1 lies within the count of 2. The write to index 5 must neither grow the list nor
    // fail, and reading it gives zero.
    line.setPosition(1, {0, 0, 4});
    line.setPosition(5, {9, 9, 9});  // out of range: nothing
    EXPECT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.position(5), glm::vec3(0.f));
    struct Case {
        bool worldSpace;
        glm::vec3 second;
    };
    // The same stored point is read both ways. In world space it comes back unchanged; in object
    // space it goes through the object's move and turn.
    for (const Case& c : {Case{true, {0, 0, 4}}, Case{false, o.transform().transformPoint({0, 0, 4})}}) {
        line.useWorldSpace = c.worldSpace;
        const glm::vec3 p = line.worldPosition(1);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(p[i], c.second[i], 1e-5f) << (c.worldSpace ? "world space" : "object space");
    }
    line.startWidth = 0.4f;
    line.endWidth = 0.f;
    // Width runs linearly from start to end, so halfway between 0.4 and 0 it is 0.2. Values of t
    // outside 0 to 1 are held at the nearer end.
    const float widths[][2] = {{0.f, 0.4f}, {0.5f, 0.2f}, {1.f, 0.f}, {-1.f, 0.4f}, {2.f, 0.f}};
    for (const auto& [t, want] : widths)
        EXPECT_NEAR(line.widthAt(t), want, 1e-6f) << t;
    line.setPositionCount(-4);
    EXPECT_EQ(line.positionCount(), 0);
}

TEST_F(RenderFixture, RenderersAndParticlesFromASceneFile) {
    MaterialLibrary library(world);
    // Loaded before the scene, because the crate's material is looked up by name while the scene
    // is being created.
    ASSERT_TRUE(library.load(bc::test::kRenderAssets).empty());
    load("scenes/Effects.json");

    ParticleSystem* exhaust = component<ParticleSystem>("Exhaust");
    ASSERT_NE(exhaust, nullptr);
    EXPECT_FALSE(exhaust->loop);
    EXPECT_EQ(exhaust->simulationSpace, ParticleSimulationSpace::World);
    EXPECT_EQ(exhaust->shape.type, ParticleShapeType::Sphere);
    EXPECT_FLOAT_EQ(exhaust->shape.radius, 0.25f);
    EXPECT_FLOAT_EQ(exhaust->shape.angle, ParticleShape{}.angle) << "left out: the default";
    EXPECT_EQ(exhaust->maxParticles, 64);
    EXPECT_EQ(exhaust->randomSeed, 42);
    EXPECT_TRUE(exhaust->isEmitting()) << "plays on awake";
    // Sparks sits below Exhaust and must not be emitting just because its parent started on awake.
    EXPECT_FALSE(component<ParticleSystem>("Exhaust/Sparks")->isEmitting());
    world.frame(1.f / 60.f);
    // Equality with the burst also needs the scene's emission rate to add no particle within the
    // first 1/60 s.
    EXPECT_EQ(exhaust->particleCount(), exhaust->burstCount);
    EXPECT_EQ(exhaust->particles()[0].color, (Color{0.3f, 0.3f, 0.3f, 0.6f}));

    const LineRenderer* aim = component<LineRenderer>("Aim");
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->positions, (std::vector<glm::vec3>{{0, 1, 0}, {0, 1, 10}}));
    EXPECT_FALSE(aim->useWorldSpace);
    EXPECT_FLOAT_EQ(aim->endWidth, 0.01f);

    MeshRenderer* crate = component<MeshRenderer>("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->mesh, PrimitiveMesh::Box);
    EXPECT_FALSE(crate->castShadows);
    EXPECT_EQ(crate->sharedMaterial(), library.find("Grass")) << "resolved when the scene was created";
    EXPECT_EQ(crate->drawColor(), (Color{0.5f, 0.3f, 0.1f, 1.f}));
}

namespace {

// A stand-in for the game's buttons: one designer event list.
class PressPad final : public Component {
    BC_COMPONENT(PressPad, Component)
  public:
    EventList onPress;
};

}  // namespace

TEST_F(RenderFixture, EventListsCallParticleOperationsAndUnknownOnesAreRefused) {
    // Has to happen before the scene text is loaded, as the loader finds component types by name
    // in this registry. The registry belongs to this test's fixture, so other tests do not see the
    // type.
    registry.add<PressPad>().field<&PressPad::onPress>("onPress");
    const char* scene = R"({"objects": [
      {"name": "Fx", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false}}],
       "children": [{"name": "Smoke", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false}}]}]},
      {"name": "Pad", "components": [{"type": "PressPad", "fields": {"onPress": [
        {"target": {"ref": "Fx"}, "component": "ParticleSystem", "operation": "Play"},
        {"target": {"ref": "Fx"}, "component": "ParticleSystem", "operation": "Emit", "argument": 3}
      ]}}]}
    ]})";
    const LoadResult ok = loader.loadSceneText(scene, "pad.json");
    ASSERT_TRUE(ok.ok()) << describe(ok.errors);
    component<PressPad>("Pad")->onPress.invoke();
    EXPECT_TRUE(component<ParticleSystem>("Fx/Smoke")->isEmitting()) << "Play reaches the children";
    // No frame has run since Play, so the three particles come from Emit and its argument.
    EXPECT_EQ(component<ParticleSystem>("Fx")->particleCount(), 3);

    // Two separate mistakes, a shape type and an operation that do not exist. Loading must report
    // both and not stop at the first.
    const char* bad = R"({"objects": [
      {"name": "Fx", "components": [{"type": "ParticleSystem", "fields": {"shape": {"type": "Torus"}}}]},
      {"name": "Pad", "components": [{"type": "PressPad", "fields": {"onPress": [
        {"target": {"ref": "Fx"}, "component": "ParticleSystem", "operation": "Explode"}
      ]}}]}
    ]})";
    const LoadResult r = loader.loadSceneText(bad, "bad.json");
    // ASSERT, because the lines below index both errors. Each path leads through object, component
    // and field down to the exact value that was refused.
    ASSERT_EQ(r.errors.size(), 2u) << describe(r.errors);
    EXPECT_EQ(r.errors[0].path, "/objects/0/components/0/fields/shape/type");
    EXPECT_EQ(r.errors[1].path, "/objects/1/components/0/fields/onPress/0/operation");
}
