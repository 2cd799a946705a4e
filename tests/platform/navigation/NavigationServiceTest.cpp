/*
 * Checks when NavigationService builds a mesh, when it reuses one from memory or disk, and which
 * colliders of a scene shape it. The cache tests hand it a geometry source that counts its calls,
 * and compare that with the service's own counters, so a needless rebuild shows as a number. The
 * collider tests pass no source: the service gathers from the world, and the number of path
 * corners tells whether the wall was seen. Each service refers to its world, so the world is
 * declared first and destroyed last.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "NavFixture.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace bc::test {
namespace {

// A source that counts how often the service had to ask for geometry.
struct CountingYard {
    // A pointer, so that copies of the source still count into the test's own variable.
    int* calls;
    void operator()(NavMeshGeometry& g) const {
        ++*calls;
        g = Yard::geometry();
    }
};

// The process id keeps test runs at the same time apart. The directory is removed but not created:
// the disk test leaves that to the service, and the bad-file test creates it itself.
std::filesystem::path freshDir(const std::string& name) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("bc-nav-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

std::vector<glm::vec3> pathAcross(NavigationService& nav) {
    std::vector<glm::vec3> corners;
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_TRUE(nav.findPath({2.f, 0.f, -6.f}, {-1.f, 0.f, 7.f}, corners));
    return corners;
}

TEST(NavigationCache, SameKeyGivesTheSameMeshWithoutRebuilding) {
    World w;
    NavigationService nav(w);
    int calls = 0;
    ASSERT_TRUE(nav.build("level-1", CountingYard{&calls}));
    NavMesh* first = nav.mesh();
    ASSERT_TRUE(nav.build("level-1", CountingYard{&calls}));
    // The same pointer, not just an equal mesh: the kept object itself is handed out again.
    EXPECT_EQ(nav.mesh(), first);
    EXPECT_EQ(nav.buildCount(), 1);
    EXPECT_EQ(calls, 1) << "a cache hit does not even gather the geometry";

    ASSERT_TRUE(nav.build("level-2", CountingYard{&calls}));
    EXPECT_NE(nav.mesh(), first);
    // Builds so far are one per name. Going back to the first name adds none, so the count stays
    // at 2.
    ASSERT_TRUE(nav.build("level-1", CountingYard{&calls}));
    EXPECT_EQ(nav.mesh(), first) << "back to the first scene: its mesh is still kept";
    EXPECT_EQ(nav.buildCount(), 2);

    NavMeshBuildSettings wide;
    // The settings are part of the key, so the same name with another radius misses the cache.
    wide.agentRadius = 0.8f;
    nav.setSettings(wide);
    ASSERT_TRUE(nav.build("level-1", CountingYard{&calls}));
    EXPECT_EQ(nav.buildCount(), 3) << "other settings make another mesh";

    // Two builds without a key both run in full, taking the count from 3 to 5.
    ASSERT_TRUE(nav.build("", CountingYard{&calls}));
    ASSERT_TRUE(nav.build("", CountingYard{&calls}));
    EXPECT_EQ(nav.buildCount(), 5) << "no key, no cache";
}

TEST(NavigationCache, DiskCacheSkipsTheBuildInTheNextRun) {
    const auto dir = freshDir("disk");
    int calls = 0;
    // Declared outside the block so the first run's path can be compared after that run's service
    // is gone.
    std::vector<glm::vec3> built;
    {
        World w;
        NavigationService nav(w);
        nav.setCacheDir(dir);
        ASSERT_TRUE(nav.build("scene text", CountingYard{&calls}));
        built = pathAcross(nav);
        EXPECT_EQ(nav.diskLoadCount(), 0);
    }
    // The first world and service ended with the block, and the meshes in memory with them, so
    // this service can only get the mesh from the directory.
    World w;
    NavigationService nav(w);
    nav.setCacheDir(dir);
    ASSERT_TRUE(nav.build("scene text", CountingYard{&calls}));
    EXPECT_EQ(nav.buildCount(), 0);
    EXPECT_EQ(nav.diskLoadCount(), 1);
    // Still the one call of the first run: loading from disk asks for no geometry.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pathAcross(nav), built);
    std::filesystem::remove_all(dir);
}

TEST(NavigationCache, BadCacheFileIsRebuiltAndReplaced) {
    const auto dir = freshDir("bad");
    // Made from the same text and default settings the service uses below, so fileOf(key) is the
    // file it will look for.
    const NavMeshCache::Key key = NavMeshCache::keyOf("scene text", NavMeshBuildSettings{});
    NavMeshCache cache;
    cache.setDir(dir);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not a mesh", "hello, this is not a navigation mesh at all"},
    };
    for (const Case& c : cases) {
        std::filesystem::create_directories(dir);
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the service reads them. From the second case on, this overwrites the good mesh the case
        // before left there.
        std::ofstream(cache.fileOf(key), std::ios::binary) << c.bytes;
        World w;
        NavigationService nav(w);
        nav.setCacheDir(dir);
        int calls = 0;
        ASSERT_TRUE(nav.build("scene text", CountingYard{&calls})) << c.what;
        EXPECT_EQ(nav.buildCount(), 1) << c.what;
        EXPECT_NE(cache.load(key), nullptr) << c.what << ": the good mesh took its place";
    }
    // A file of another scene under the same name (a clash of the name hash) is not used.
    std::filesystem::copy_file(cache.fileOf(key), cache.fileOf(NavMeshCache::keyOf("other", {})));
    auto clash = NavMeshCache::keyOf("other", {});
    // The copied file holds a whole, undamaged mesh, so the refusal must come from whose mesh it
    // is and not from broken content.
    EXPECT_EQ(cache.load(clash), nullptr);
    std::filesystem::remove_all(dir);
}

TEST(NavigationCache, SceneWithNothingWalkableHasNoMesh) {
    struct Case {
        const char* what;
        NavigationService::GeometrySource source;
        bool counted;  // Recast was asked
    };
    const Case cases[] = {
        {"no geometry (a menu)", [](NavMeshGeometry&) {}, false},
        {"only walls",
         [](NavMeshGeometry& g) {
             // A tall slab so thin that its top leaves an agent no room to stand.
             g.addBox({0.f, 5.f, 0.f}, {0.2f, 10.f, 30.f});
         },
         true},
    };
    for (const Case& c : cases) {
        World w;
        NavigationService nav(w);
        int calls = 0;
        // A good level comes first, so the failing build has a mesh and a standing agent to lose.
        ASSERT_TRUE(nav.build("the last level", CountingYard{&calls}));
        GameObject& o = w.createObject("Walker");
        o.transform().setPosition({-15.f, 0.f, -10.f});
        NavMeshAgent& agent = o.addComponent<NavMeshAgent>();
        ASSERT_TRUE(agent.isOnNavMesh());

        EXPECT_FALSE(nav.build(c.what, c.source)) << c.what;
        EXPECT_FALSE(nav.lastError().empty()) << c.what;
        EXPECT_EQ(nav.mesh(), nullptr) << c.what << ": the last level's mesh is not this scene's";
        // The good level counts as 1. Empty geometry is turned away before the count, while bare
        // walls count as a build although it fails.
        EXPECT_EQ(nav.buildCount(), c.counted ? 2 : 1) << c.what;
        EXPECT_FALSE(agent.isOnNavMesh()) << c.what;
        std::vector<glm::vec3> corners = {glm::vec3(1.f)};
        EXPECT_FALSE(nav.findPath({-15.f, 0.f, -10.f}, {15.f, 0.f, -10.f}, corners)) << c.what;
        EXPECT_EQ(corners.size(), 1u) << c.what;
        NavMeshHit hit;
        // Without a mesh a ray reports blocked at distance 0, so a caller does not take the
        // missing mesh for open ground.
        EXPECT_TRUE(nav.raycast({-15.f, 0.f, -10.f}, {15.f, 0.f, -10.f}, hit)) << c.what;
        EXPECT_EQ(hit.distance, 0.f) << c.what;

        // The failed build dropped the current mesh but not the kept ones, and the agent finds its
        // footing again without being made anew.
        ASSERT_TRUE(nav.build("the last level", CountingYard{&calls})) << c.what;
        EXPECT_TRUE(agent.isOnNavMesh()) << c.what << ": back on the kept mesh";
    }
}

// The scene's own colliders: ground and a wall of boxes, then the wall changed in one way per case.
class ColliderGeometry : public ::testing::Test {
  protected:
    ColliderGeometry() {
        GameObject& ground = world.createObject("Ground");
        // Half of the 0.2 thickness below zero, so the ground's top is at y = 0.
        ground.transform().setPosition({0.f, -0.1f, 0.f});
        ground.addComponent<BoxCollider>().size = {40.f, 0.2f, 40.f};
    }
    GameObject& wall() {
        GameObject& o = world.createObject("Wall");
        o.transform().setPosition({0.f, 1.f, 0.f});
        // Spans x from -10 to 10 and stands on the ground, across the straight line between the
        // two path ends.
        o.addComponent<BoxCollider>().size = {20.f, 2.f, 0.5f};
        return o;
    }
    std::size_t cornersAcross() {
        // The empty key forces a fresh build per call. With a real key, the second case would get
        // the first case's mesh and its changed wall would go unseen.
        EXPECT_TRUE(nav.build("")) << nav.lastError();
        std::vector<glm::vec3> corners;
        EXPECT_TRUE(nav.findPath({2.f, 0.f, -6.f}, {-1.f, 0.f, 7.f}, corners));
        return corners.size();
    }
    // Must stay above nav: members are destroyed in reverse order, so the service goes before the
    // world it refers to.
    World world;
    NavigationService nav{world};
};

TEST_F(ColliderGeometry, OnlyStaticSolidCollidersOnActiveObjectsAndMaskedLayersCount) {
    struct Case {
        const char* what;
        void (*change)(GameObject& wall, NavigationService& nav);
        bool blocks;
    };
    const Case cases[] = {
        {"a static wall", [](GameObject&, NavigationService&) {}, true},
        {"a trigger",
         [](GameObject& o, NavigationService&) { o.getComponent<BoxCollider>()->isTrigger = true; }, false},
        {"a wall on a body",
         [](GameObject& o, NavigationService&) { o.addComponent<Rigidbody>().isKinematic = true; }, false},
        {"a wall below a body",
         [](GameObject& o, NavigationService&) {
             // The collider's own object has no body here; the one on its parent claims it. The
             // clean-up below finds this object by its name.
             GameObject& parent = o.world().createObject("Cart");
             parent.addComponent<Rigidbody>();
             o.transform().setParent(&parent.transform());
         },
         false},
        {"a switched-off collider",
         [](GameObject& o, NavigationService&) { o.getComponent<BoxCollider>()->setEnabled(false); }, false},
        {"an inactive object", [](GameObject& o, NavigationService&) { o.setActive(false); }, false},
        {"a layer left out of the mask",
         [](GameObject& o, NavigationService& nav) {
             o.setLayer(5);
             nav.setLayerMask(~(1u << 5));
         },
         false},
        {"a layer in the mask",
         [](GameObject& o, NavigationService& nav) {
             o.setLayer(5);
             // Bit 0 keeps the ground, whose layer is never set. Without it there would be no mesh
             // to walk on.
             nav.setLayerMask(1u << 0 | 1u << 5);
         },
         true},
    };
    for (const Case& c : cases) {
        GameObject& w = wall();
        c.change(w, nav);
        // Two corners are a straight line through the wall's place; more mean that the path had to
        // go round.
        EXPECT_EQ(cornersAcross() > 2, c.blocks) << c.what;
        // The wall goes before the cart, since in one case it is the cart's child and could be
        // destroyed along with it. The mask is reset because the cases share one service.
        world.destroyImmediate(w);
        if (GameObject* cart = world.findIncludingInactive("Cart")) world.destroyImmediate(*cart);
        nav.setLayerMask(0xffffffffu);
    }
}

}  // namespace
}  // namespace bc::test
