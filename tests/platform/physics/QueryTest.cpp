/*
 * Exercises the queries a game asks of the physics service: rays, lines, sphere casts and sphere
 * overlaps, along with the layer rules for queries and contacts. Most tests place a few boxes at
 * round coordinates and compare hits with distances that can be worked out by hand. Objects can be
 * queried right after they are made, without a step. The later fixtures name layers when the world
 * is built, and CollisionMatrix also gives the physics service a project whose layers ignore each
 * other.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/data/ProjectSettings.h"
#include "platform/physics/LayerMask.h"

using namespace bc;
using namespace bc::test;

namespace {

// A closed unit cube as designer lists, wound with the outer sides out.
void cubeMesh(MeshCollider& m) {
    m.vertices.clear();
    // The bits of i choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is (0.5,
    // -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        m.vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    // Two triangles for each face. The first, 0 2 3, has its cross product along -z, which is
    // outwards for the face at z = -0.5.
    m.triangles = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                   2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
}

class Queries : public PhysicsFixture {};

// A cast that starts inside a collider must ignore it, whatever its shape, and go on to the wall.
// The last cast of each round starts outside and must hit that same collider, which proves it was
// there to be ignored.
TEST_F(Queries, RayFromInsideAColliderHitsTheNextOne) {
    struct Case {
        const char* name;
        void (*add)(GameObject&);
    };
    const Case cases[] = {{"box", [](GameObject& o) { o.addComponent<BoxCollider>().size = glm::vec3(2.f); }},
                          {"sphere", [](GameObject& o) { o.addComponent<SphereCollider>().radius = 1.f; }},
                          {"capsule", [](GameObject& o) { o.addComponent<CapsuleCollider>().direction = 2; }},
                          {"convex mesh",
                           [](GameObject& o) {
                               // The same cube serves as a convex and as a concave mesh, so both
                               // kinds are held to the same answer.
                               auto& m = o.addComponent<MeshCollider>();
                               cubeMesh(m);
                               m.convex = true;
                           }},
                          {"concave mesh", [](GameObject& o) { cubeMesh(o.addComponent<MeshCollider>()); }},
                          {"kinematic body", [](GameObject& o) {
                               o.addComponent<BoxCollider>();
                               o.addComponent<Rigidbody>().isKinematic = true;
                           }}};
    GameObject& wall = box("Wall", {0, 0, 5}, {4, 4, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& inside = world.createObject(c.name);
        c.add(inside);
        RaycastHit hit;
        ASSERT_TRUE(physics->raycast({0, 0.1f, 0}, {0, 0, 1}, 100.f, LayerMask::kEverything, hit));
        EXPECT_EQ(hit.gameObject, &wall);
        // The wall is 1 thick around z = 5, so its near face is at 4.5.
        EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
        ASSERT_TRUE(physics->sphereCast({0, 0.1f, 0}, 0.2f, {0, 0, 1}, 100.f, LayerMask::kEverything, hit));
        EXPECT_EQ(hit.gameObject, &wall) << "sphere casts too";
        ASSERT_TRUE(physics->raycast({0, 0.1f, -10}, {0, 0, 1}, 100.f, LayerMask::kEverything, hit));
        EXPECT_EQ(hit.gameObject, &inside) << "from outside it is there";
        // The next shape takes the same place, so this one has to go first.
        world.destroyImmediate(inside);
    }
}

TEST_F(Queries, RayReportsPointNormalDistanceAndBody) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& crate = box("Crate", {3, 2, 0});
    Rigidbody& rb = body(crate, true);
    RaycastHit hit;
    // The direction has length 2, yet the distance must come back as 10 and not 5: it is measured
    // in world units, not in multiples of the direction.
    ASSERT_TRUE(physics->raycast({0, 10, 0}, {0, -2, 0}, 100.f, LayerMask::kEverything, hit));
    EXPECT_EQ(hit.gameObject->name(), "Ground");
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 10.f, 1e-3f);
    EXPECT_NEAR(glm::length(hit.point - glm::vec3(0, 0, 0)), 0.f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
    ASSERT_TRUE(physics->raycast({3, 10, 0}, {0, -1, 0}, 100.f, LayerMask::kEverything, hit));
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_EQ(hit.collider, crate.getComponent<BoxCollider>());
    // The crate's top is at 2 + 0.5 = 2.5, which is 7.5 below the start.
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    EXPECT_FALSE(physics->raycast({0, 10, 0}, {0, -1, 0}, 9.f, LayerMask::kEverything, hit)) << "too short";
}

// Capsules meet rays on their exact surface, side and caps, along each axis, standing alone or as one
// part of a body's compound (which names that part).
TEST_F(Queries, RayMeetsCapsulesOnTheirSurface) {
    struct Ray {
        glm::vec3 from, dir;
        bool hits;
        // Distance and normal are compared only for rays that hit; the other rows leave them at
        // zero.
        float distance;
        glm::vec3 normal;
    };
    // For a capsule along y: radius 0.5, 3 end to end, centred on the origin.
    const Ray rays[] = {{{-5, 0.5f, 0}, {1, 0, 0}, true, 4.5f, {-1, 0, 0}},
                        {{0, 5, 0}, {0, -1, 0}, true, 3.5f, {0, 1, 0}},
                        {{0.3f, 5, 0}, {0, -1, 0}, true, 3.6f, {0.6f, 0.8f, 0}},
                        {{0, -5, 0}, {0, 1, 0}, true, 3.5f, {0, -1, 0}},
                        {{0.6f, 5, 0}, {0, -1, 0}, false, 0.f, {}},
                        {{0, 0, 0}, {1, 0, 0}, false, 0.f, {}}};
    // Every ray is tried along all three axes, once with the capsule alone and once as part of a
    // body, which makes 36 casts.
    for (int direction = 0; direction < 3; ++direction)
        for (const bool onBody : {false, true}) {
            SCOPED_TRACE(testing::Message() << "direction " << direction << (onBody ? ", body part" : ""));
            // y goes onto the capsule's axis.
            const auto turn = [direction](glm::vec3 v) {
                // Swapping y with the chosen axis turns a case written for y into one for that
                // axis: for direction 0, (0.3, 5, 0) becomes (5, 0.3, 0). For direction 1 it swaps
                // y with itself and changes nothing.
                std::swap(v.y, v[direction]);
                return v;
            };
            // A new world for each combination, so no capsule from an earlier one is in the way.
            // The world comes before the service that refers to it, and so outlives it.
            World w;
            PhysicsWorld service(w, nullptr);
            GameObject& o = w.createObject("Capsule");
            auto& capsule = o.addComponent<CapsuleCollider>();
            capsule.radius = 0.5f;
            capsule.height = 3.f;
            capsule.direction = direction;
            if (onBody) {
                // The object goes down by 1 and the collider's centre up by 1, so the capsule is
                // still centred on the origin and the same table applies. An offset that was lost
                // or applied twice would shift every hit.
                o.transform().setPosition(turn({0, -1, 0}));
                capsule.center = turn({0, 1, 0});
                auto& side = o.addComponent<BoxCollider>();
                side.center = turn({3, 1, 3});  // off every ray
                body(o, true);
            }
            // In the third row the ray comes down at x = 0.3 onto a cap centred at y = 1. The
            // surface there is sqrt(0.25 - 0.09) = 0.4 higher, at 1.4, so the distance is 5 - 1.4
            // = 3.6 and the normal is (0.3, 0.4) / 0.5 = (0.6, 0.8). The last row starts inside
            // the capsule and must miss.
            for (const Ray& r : rays) {
                SCOPED_TRACE(testing::Message() << "from " << r.from.x << " " << r.from.y << " " << r.from.z);
                RaycastHit hit;
                const bool got =
                    service.raycast(turn(r.from), turn(r.dir), 100.f, LayerMask::kEverything, hit);
                ASSERT_EQ(got, r.hits);
                if (!got) continue;
                // On the body this must be the capsule itself and not the box beside it.
                EXPECT_EQ(hit.collider, &capsule);
                EXPECT_NEAR(hit.distance, r.distance, 1e-4f);
                EXPECT_NEAR(glm::length(hit.normal - turn(r.normal)), 0.f, 1e-4f);
                EXPECT_NEAR(glm::length(hit.point - (turn(r.from) + turn(r.dir) * r.distance)), 0.f, 1e-4f);
            }
        }
}

// The zone stands in front of the wall, so the result shows whether the trigger was skipped or
// met. Without the extra argument, queries pass over triggers.
TEST_F(Queries, TriggersAreSeenOnlyWhenAsked) {
    GameObject& zone = box("Zone", {0, 0, 3});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    box("Wall", {0, 0, 6});
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast({0, 0, 0}, {0, 0, 1}, 100.f, -1, hit));
    EXPECT_EQ(hit.gameObject->name(), "Wall");
    ASSERT_TRUE(physics->raycast({0, 0, 0}, {0, 0, 1}, 100.f, -1, hit, QueryTriggers::Collide));
    EXPECT_EQ(hit.gameObject->name(), "Zone");
    std::vector<Collider*> found;
    EXPECT_EQ(physics->overlapSphere({0, 0, 3}, 0.2f, -1, found), 0u);
    EXPECT_EQ(physics->overlapSphere({0, 0, 3}, 0.2f, -1, found, QueryTriggers::Collide), 1u);
}

TEST_F(Queries, CastsThatCannotHitFindNothingAndDoNotCrash) {
    // Within reach of a proper cast along z, so each miss below comes from the bad argument and
    // not from an empty world.
    box("Wall", {0, 0, 5});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        glm::vec3 origin, direction;
        float distance, radius;
    };
    const Case cases[] = {{"zero direction", {0, 0, 0}, {0, 0, 0}, 10.f, 0.5f},
                          {"negative distance", {0, 0, 0}, {0, 0, 1}, -1.f, 0.5f},
                          {"zero distance", {0, 0, 0}, {0, 0, 1}, 0.f, 0.5f},
                          {"NaN direction", {0, 0, 0}, {nan, 0, 1}, 10.f, 0.5f},
                          {"NaN origin", {nan, 0, 0}, {0, 0, 1}, 10.f, 0.5f},
                          {"NaN distance", {0, 0, 0}, {0, 0, 1}, nan, 0.5f},
                          {"zero radius", {0, 0, 0}, {0, 0, 1}, 10.f, 0.f},
                          {"negative radius", {0, 0, 0}, {0, 0, 1}, 10.f, -1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The rows with a bad radius are otherwise good, and a ray has no radius: it would rightly
        // hit the wall, so those rows test the sphere cast alone.
        if (c.radius > 0.f) {
            EXPECT_FALSE(physics->raycast(c.origin, c.direction, c.distance, -1, hit));
        }
        EXPECT_FALSE(physics->sphereCast(c.origin, c.radius, c.direction, c.distance, -1, hit));
        // A failed cast must not leave a collider behind in the result.
        EXPECT_EQ(hit.collider, nullptr);
    }
    RaycastHit hit;
    // Start and end are the same point, so there is no direction to follow.
    EXPECT_FALSE(physics->linecast({1, 1, 1}, {1, 1, 1}, -1, hit));
    EXPECT_TRUE(physics->raycast({0, 0, 0}, {0, 0, 1}, inf, -1, hit)) << "an endless ray is a long one";
    // Starts with an entry to show that the call empties the list even when the radius is
    // unusable.
    std::vector<Collider*> found{nullptr};
    EXPECT_EQ(physics->overlapSphere({0, 0, 5}, -1.f, -1, found), 0u);
    EXPECT_TRUE(found.empty());
}

// The near face is at 4.5: an end at 4.4 falls short, one at 4.6 passes it.
TEST_F(Queries, LinecastStopsAtItsEnd) {
    box("Wall", {0, 0, 5});
    RaycastHit hit;
    EXPECT_FALSE(physics->linecast({0, 0, 0}, {0, 0, 4.4f}, -1, hit));
    ASSERT_TRUE(physics->linecast({0, 0, 0}, {0, 0, 4.6f}, -1, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(Queries, SphereCastMeetsAtTheSurfaceMinusTheRadius) {
    box("Wall", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(physics->sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100.f, -1, hit));
    // The distance is how far the sphere's centre travels, 4.5 - 0.5 = 4, while the point lies on
    // the wall itself at 4.5.
    EXPECT_NEAR(hit.distance, 4.f, 0.02f);
    EXPECT_NEAR(hit.point.z, 4.5f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    // The wall's top is at 0.5. A sphere centred at 0.8 reaches down to 0.3 and catches it; a ray
    // at 0.8 doesn't.
    EXPECT_TRUE(physics->sphereCast({0, 0.8f, 0}, 0.5f, {0, 0, 1}, 100.f, -1, hit)) << "grazes the top edge";
    EXPECT_FALSE(physics->raycast({0, 0.8f, 0}, {0, 0, 1}, 100.f, -1, hit)) << "where a ray passes over";
}

TEST_F(Queries, SphereCastFindsWhatItsCentreLineMisses) {
    // The line through the sphere's centre meets the wall at 20; the sphere meets the post beside the
    // line first, and a crate behind the post only after it.
    box("Wall", {0, 0, 20});
    box("Post", {1.f, 0, 8});  // a unit box: 0.5 m off the line
    box("Crate", {1.f, 0, 12});
    RaycastHit hit;
    ASSERT_TRUE(physics->sphereCast({0, 0, 0}, 0.7f, {0, 0, 1}, 100.f, -1, hit));
    EXPECT_EQ(hit.gameObject->name(), "Post");
    // The post's near edge is at x = 0.5, z = 7.5. A sphere of radius 0.7 touches it when its
    // centre is sqrt(0.49 - 0.25), about 0.49, short of it, so at roughly 7.01.
    EXPECT_LT(hit.distance, 7.5f);
    // A range that ends before the post: the wall is out of reach too.
    EXPECT_FALSE(physics->sphereCast({0, 0, 0}, 0.7f, {0, 0, 1}, 6.f, -1, hit));
    // With the post gone, the crate beside the line is met before the wall on it.
    world.destroyImmediate(*world.find("Post"));
    ASSERT_TRUE(physics->sphereCast({0, 0, 0}, 0.7f, {0, 0, 1}, 100.f, -1, hit));
    EXPECT_EQ(hit.gameObject->name(), "Crate");
}

// Near begins at x = 1.5 and the ball's lowest point is 3.4 - 0.5 = 2.9, both within the radius of
// 3; Far begins at 9.5. The car's two parts are listed separately although they share a body.
TEST_F(Queries, OverlapSphereListsEachTouchingColliderOnce) {
    box("Near", {2, 0, 0});
    ball("Touching", {0, 3.4f, 0});
    box("Far", {10, 0, 0});
    GameObject& car = world.createObject("Car");
    body(car, false, false);
    for (float z : {-2.f, -2.5f}) {
        GameObject& part = world.createObject("Part", &car.transform());
        part.transform().setLocalPosition({0, 0, z});
        part.addComponent<BoxCollider>();
    }
    std::vector<Collider*> found;
    EXPECT_EQ(physics->overlapSphere({0, 0, 0}, 3.f, -1, found), 4u);
    std::vector<std::string> names;
    for (Collider* c : found)
        names.push_back(c->gameObject().name());
    // Sorted, so the test doesn't depend on the order in which colliders are found.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Part", "Part", "Touching"}));
}

// The door has no body, so moving its transform is all that tells the physics about the new place.
// The old place must be empty and the new one filled once a step has run.
TEST_F(Queries, StaticColliderThatMovesIsFoundWhereItIsAfterTheStep) {
    GameObject& door = box("Door", {0, 0, 5});
    step();
    door.transform().setPosition({10, 0, 5});
    step();
    RaycastHit hit;
    EXPECT_FALSE(physics->raycast({0, 0, 0}, {0, 0, 1}, 100.f, -1, hit));
    EXPECT_TRUE(physics->raycast({10, 0, 0}, {0, 0, 1}, 100.f, -1, hit));
    door.getComponent<BoxCollider>()->setEnabled(false);
    // No step comes between the switch and this ray: disabling must show in queries at once.
    EXPECT_FALSE(physics->raycast({10, 0, 0}, {0, 0, 1}, 100.f, -1, hit))
        << "a switched-off collider is gone";
}

class LayeredQueries : public PhysicsFixture {
  protected:
    // Static because it runs to supply the base class's argument, before this object's own part
    // exists.
    static WorldSettings layers() {
        WorldSettings s;
        // The index is the layer's number and also its bit in a mask.
        s.layers[0] = "Default";
        s.layers[8] = "Player";
        s.layers[9] = "Tank";
        s.layers[14] = "Projectile";
        return s;
    }
    LayeredQueries() : PhysicsFixture(layers()) {}
};

// Player, Tank and Wall stand one behind the other, so the expected name is the nearest object
// whose layer is in the mask. Masking out the player lets the ray go on to the tank.
TEST_F(LayeredQueries, LayerMaskPicksWhatARayCanHit) {
    GameObject& player = box("Player", {0, 0, 3});
    player.setLayer(8);
    GameObject& tank = box("Tank", {0, 0, 6});
    tank.setLayer(9);
    box("Wall", {0, 0, 9});
    struct Case {
        int mask;
        const char* expected;  // null: nothing
    };
    // The Wall was given no layer and is found under Default. A name that no layer has adds no
    // bit, so that mask is empty and hits nothing.
    const Case cases[] = {{LayerMask::kEverything, "Player"},
                          {LayerMask::get(world, {"Tank"}), "Tank"},
                          {LayerMask::get(world, {"Player", "Tank"}), "Player"},
                          {LayerMask::get(world, {"Default"}), "Wall"},
                          {LayerMask::get(world, {"Projectile"}), nullptr},
                          {LayerMask::get(world, {"NoSuchLayer"}), nullptr},
                          {~LayerMask::get(world, {"Player"}), "Tank"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        const bool found = physics->raycast({0, 0, 0}, {0, 0, 1}, 100.f, c.mask, hit);
        EXPECT_EQ(found, c.expected != nullptr);
        if (found && c.expected) {
            EXPECT_EQ(hit.gameObject->name(), c.expected);
        }
        std::vector<Collider*> near;
        // The sphere reaches from z = 2.4 to 3.6 and the tank begins at 5.5, so only the player
        // can be found, and only when bit 8 is in the mask.
        physics->overlapSphere({0, 0, 3}, 0.6f, c.mask, near);
        EXPECT_EQ(near.size(), LayerMask::contains(c.mask, 8) ? 1u : 0u);
    }
    EXPECT_EQ(LayerMask::get(world, {"Player", "Tank"}), (1 << 8) | (1 << 9));
}

// One body carries the turret on layer 9 and, behind it, the hull on the default layer. The ray
// must pass the turret and stop at the hull, so the mask is checked against each part's own layer
// and not once for the body.
TEST_F(LayeredQueries, LayerCompoundPartsAreMaskedOneByOne) {
    GameObject& tank = world.createObject("Tank");
    body(tank, true);
    GameObject& turret = world.createObject("Turret", &tank.transform());
    turret.setLayer(9);
    turret.transform().setLocalPosition({0, 0, 3});
    turret.addComponent<BoxCollider>();
    GameObject& hull = world.createObject("Hull", &tank.transform());
    hull.transform().setLocalPosition({0, 0, 6});
    hull.addComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast({0, 0, 0}, {0, 0, 1}, 100.f, LayerMask::get(world, {"Default"}), hit));
    EXPECT_EQ(hit.gameObject, &hull);
}

// Players and projectiles pass through each other.
const ProjectSettings& matrixProject() {
    // Parsed once, on first use, and kept until the program ends, so the pointer that
    // CollisionMatrix passes on stays valid for every test.
    static const ProjectSettings p = [] {
        std::vector<LoadError> errors;
        ProjectSettings s = ProjectSettings::parse(
            R"({"layers": {"0": "Default", "8": "Player", "14": "Projectile"},
                "ignoreCollisions": [["Player", "Projectile"]]})",
            "project.json", errors);
        // EXPECT rather than ASSERT, as an ASSERT returns without a value and the lambda has to
        // return settings.
        EXPECT_TRUE(errors.empty());
        return s;
    }();
    return p;
}

class CollisionMatrix : public PhysicsFixture {
  protected:
    CollisionMatrix() : PhysicsFixture(matrixProject().toWorldSettings()) {
        // Replaces the service from the base class, which was built without a project. The world
        // takes its settings from the same project, so layer names and ignored pairs match.
        physics = std::make_unique<PhysicsWorld>(world, &matrixProject());
    }
};

TEST_F(CollisionMatrix, FiltersContactsAndReports) {
    Journal journal;
    struct Case {
        int groundLayer, zoneLayer, ballLayer;
        bool lands, reported;
    };
    // The ball is always a Player. Ground on layer 14 lets it fall through, and a zone on 14 stays
    // silent; the mixed rows show that the two are filtered independently of each other.
    const Case cases[] = {
        {0, 0, 8, true, true}, {14, 14, 8, false, false}, {0, 14, 8, true, false}, {14, 0, 8, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.groundLayer << "/" << c.zoneLayer << "/" << c.ballLayer);
        journal.clear();
        GameObject& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
        ground.setLayer(c.groundLayer);
        GameObject& zone = box("Zone", {0, 1, 0}, {2, 2, 2});
        zone.setLayer(c.zoneLayer);
        zone.getComponent<BoxCollider>()->isTrigger = true;
        zone.addComponent<ContactListener>(&journal);
        // Starts at y = 1, inside the zone that spans 0 to 2, so a report doesn't depend on the
        // ball landing.
        GameObject& ball0 = ball("Ball", {0, 1, 0});
        ball0.setLayer(c.ballLayer);
        body(ball0);
        world.advance(1.0);
        // A ball that landed rests with its centre near 0.5; one that fell through is below 0
        // after a second.
        EXPECT_EQ(ball0.transform().position().y > 0.f, c.lands);
        EXPECT_EQ(!journal.empty(), c.reported);
        world.destroyImmediate(ground);
        world.destroyImmediate(zone);
        world.destroyImmediate(ball0);
    }
}

// The ball first rests on the ground, and then the ground joins a layer that the ball's layer
// ignores. The change must end a contact that already exists, not just prevent new ones.
TEST_F(CollisionMatrix, LayerChangedAtRunTimeIsPickedUp) {
    GameObject& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& ball0 = ball("Ball", {0, 0.5f, 0});
    ball0.setLayer(8);
    body(ball0);
    world.advance(0.5);
    EXPECT_NEAR(ball0.transform().position().y, 0.5f, 0.05f);
    ground.setLayer(14);
    world.advance(0.5);
    EXPECT_LT(ball0.transform().position().y, 0.f) << "falls through ground it no longer meets";
}

}  // namespace
