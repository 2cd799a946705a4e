/*
 * Checks the life of pooled pedestrians: placed at a sidewalk node, walking from neighbour to
 * neighbour, running from fights, turning hostile when hit, and going back to the pool. Most tests
 * lay out a few nodes by hand with Sidewalk or Street, link them, call start() for the navigation
 * mesh and the pool, and then place a pedestrian with Shoot(). The Block tests load a fixture
 * scene instead and move the player, so that pedestrians come and go with the player's sight.
 */
#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/Nodes.h"
#include "game/enemies/PedestrianBehaviour.h"
#include "game/enemies/PedestrianFlee.h"
#include "game/enemies/PedestrianManager.h"
#include "platform/data/SceneFaults.h"
#include "platform/navigation/CharacterDriver.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationService.h"
#include "platform/physics/SphereCollider.h"
#include "tests/game/enemies/CityRig.h"

namespace bc::test {
namespace {

constexpr float kOfficeSpeed = 1.15f;  // templates/city/PedestrianOffice.json

// Nodes laid by hand on an open ground, and a pool of pedestrians of one kind.
struct Sidewalk : CityRig {
    explicit Sidewalk(int peds = 1) {
        World& w = *g.world;
        GameObject& ground = w.createObject("Ground");
        // The box is 1 m thick and centred at -0.5, which puts its top at height 0, where the
        // nodes are laid.
        ground.transform().setPosition({0.f, -0.5f, 0.f});
        ground.addComponent<BoxCollider>().size = {80.f, 1.f, 80.f};
        GameObject& o = w.createObject("PedestrianManager");
        pool = &o.addComponent<PedestrianManager>();
        pool->pedsToPool = {AssetRef{"templates/city/PedestrianOffice.json"}};
        pool->noOfPeds = peds;
    }
    GameObject& node(const std::string& name, const glm::vec3& at) {
        GameObject& n = g.world->createObject(name);
        n.setTag("PedestrianNode");
        n.transform().setPosition(at);
        auto& s = n.addComponent<SphereCollider>();
        // A trigger reports a walker's touch without blocking its way; touching a node's volume is
        // what tells a pedestrian it is there.
        s.isTrigger = true;
        s.radius = 0.8f;
        n.addComponent<Nodes>();
        return n;
    }
    // Links go one way. A street that can be walked in both directions needs a call for each end.
    static void link(GameObject& from, std::initializer_list<GameObject*> to) {
        for (GameObject* t : to)
            from.getComponent<Nodes>()->connect_Nodes.emplace_back(t);
    }
    // Loads the navigation mesh over what has been laid and makes the pool.
    void start() {
        // The mesh is built before the frame that makes the pool, and the ground has to be laid
        // before either. Until start() has run, ped() and walker() throw, because the pool is
        // still empty.
        g.services->navigation().build("city-sidewalk");
        g.frames(1);
    }
    GameObject& ped(std::size_t i = 0) { return *pool->pooledObjects.at(i).get(); }
    PedestrianBehaviour& walker(std::size_t i = 0) { return *ped(i).getComponent<PedestrianBehaviour>(); }

    PedestrianManager* pool;
};

TEST(CityPedestrianTest, APedestrianWalksAtItsSpeedWhenFirstPlacedAndAtHalfAMetreLater) {
    Sidewalk s;
    GameObject& a = s.node("A", {0.f, 0.f, 0.f});
    GameObject& b = s.node("B", {10.f, 0.f, 0.f});
    Sidewalk::link(a, {&b});
    Sidewalk::link(b, {&a});
    s.start();
    ASSERT_EQ(s.pool->pooledObjects.size(), 1u);
    // The template's speed holds for the first placing; the second and third both give 0.5. The
    // pool holds a single pedestrian, so it is the same one each time round.
    const float expected[] = {kOfficeSpeed, 0.5f, 0.5f};
    for (float speed : expected) {
        s.pool->Shoot(&a);
        ASSERT_TRUE(s.ped().activeSelf());
        s.g.frames(2);
        const NavMeshAgent& agent = *s.ped().getComponent<NavMeshAgent>();
        EXPECT_FLOAT_EQ(agent.speed, speed);
        EXPECT_FLOAT_EQ(agent.stoppingDistance, 0.3f);
        s.ped().setActive(false);  // back in the pool, as the player's sight does it
    }
}

TEST(CityPedestrianTest, TheFirstTargetIsANeighbourOfTheNodeItWasPlacedAt) {
    Sidewalk s(4);
    GameObject& a = s.node("A", {0.f, 0.f, 0.f});
    GameObject& b = s.node("B", {8.f, 0.f, 0.f});
    GameObject& c = s.node("C", {0.f, 0.f, 8.f});
    // Linked to A but not from it. If it were chosen as a target, the choice would have been made
    // from something other than A's own list.
    GameObject& far = s.node("Far", {-8.f, 0.f, -8.f});
    Sidewalk::link(a, {&b, &c});
    for (GameObject* n : {&b, &c, &far})
        Sidewalk::link(*n, {&a});
    s.start();
    std::set<const GameObject*> chosen;
    // Repeated because one placing shows just one choice. If the two neighbours are equally
    // likely, twelve picks that all fall on the same one have a chance of 2 in 4096.
    for (int round = 0; round < 12; ++round) {
        for (std::size_t i = 0; i < 4; ++i)
            s.ped(i).setActive(false);
        s.pool->Shoot(&a);
        s.steps(2);  // placed inside A's volume: it touches A at once
        for (std::size_t i = 0; i < 4; ++i) {
            // Shoot need not bring out the whole pool, so those still inactive are passed over.
            if (!s.ped(i).activeSelf()) continue;
            const GameObject* target = s.walker(i).currentTargetNode.get();
            EXPECT_TRUE(target == &b || target == &c) << (target ? target->name() : "none");
            const CharacterDriver* d = s.ped(i).getComponent<CharacterDriver>();
            EXPECT_EQ(d->target.get(), target ? &target->transform() : nullptr);
            EXPECT_EQ(s.walker(i).ParentNode.get(), &a);
            chosen.insert(target);
        }
    }
    EXPECT_EQ(chosen.size(), 2u);  // both neighbours come up
}

TEST(CityPedestrianTest, APedestrianWalksOnFromNodeToNode) {
    Sidewalk s;
    GameObject& a = s.node("A", {0.f, 0.f, 0.f});
    GameObject& b = s.node("B", {6.f, 0.f, 0.f});
    Sidewalk::link(a, {&b});
    Sidewalk::link(b, {&a});
    s.start();
    s.pool->Shoot(&a);
    s.g.seconds(1.0);
    EXPECT_EQ(s.walker().currentTargetNode.get(), &b);
    s.g.seconds(12.0);  // 6 m at its own speed, and most of the way back
    EXPECT_EQ(s.walker().currentTargetNode.get(), &a);
    // The distance from B shows that the pedestrian has really set off, and not merely changed its
    // target.
    EXPECT_GT(glm::distance(s.ped().transform().position(), b.transform().position()), 1.f);
}

// A street of three nodes (West, Middle, East, 8 m apart) with a pedestrian placed in the middle, and a thug
// 3 m east of it, who may be in a fight.
struct Street : Sidewalk {
    // The thug at x = 3 stands between Middle and East, so of Middle's two neighbours West is the
    // one that leads away from it. The second link is added after start() but before Shoot(), so
    // it is in the list when the pedestrian is placed.
    Street() {
        west = &node("West", {-8.f, 0.f, 0.f});
        middle = &node("Middle", {0.f, 0.f, 0.f});
        east = &node("East", {8.f, 0.f, 0.f});
        link(*middle, {east});
        link(*east, {middle});
        link(*west, {middle});
        GameObject* t = g.loader->loadTemplate("templates/enemies/Thug.json");
        thug = &g.world->instantiate(*t, glm::vec3(3.f, 0.f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
        thug->setActive(true);
        start();
        middle->getComponent<Nodes>()->connect_Nodes.emplace_back(west);  // east first: it walks there
        pool->Shoot(middle);
        steps(2);
    }
    EnemyAI_Alternate& fighter() { return *thug->getComponent<EnemyAI_Alternate>(); }
    PedestrianFlee& flee() { return *ped().getComponent<PedestrianFlee>(); }
    GameObject *west, *middle, *east, *thug;
};

TEST(CityPedestrianTest, APedestrianRunsFromAFightNearItAndThenWalksOn) {
    Street s;
    s.g.seconds(1.0);
    EXPECT_FALSE(s.flee().fleeing);  // the thug stands by: no fight
    const float walking = s.ped().getComponent<NavMeshAgent>()->speed;
    // The fight is declared by setting both flags by hand, so the test needs no player to fight
    // against.
    s.fighter().playerDetected = true;
    s.fighter().inFightingStance = true;
    // A pedestrian looks round at intervals. Waiting one interval and 0.1 s more makes sure that a
    // look falls after the flags were set.
    s.g.seconds(PedestrianFlee::kLookEvery + 0.1);  // its next look round
    EXPECT_TRUE(s.flee().fleeing);
    EXPECT_EQ(s.walker().currentTargetNode.get(), s.west);  // away from the fight
    EXPECT_FLOAT_EQ(s.ped().getComponent<NavMeshAgent>()->speed, 3.f);
    s.fighter().inFightingStance = false;
    // The westmost point is recorded over 5.5 s because the pedestrian walks on after its run and
    // may already be heading back when the loop ends.
    float westmost = s.ped().transform().position().x;
    for (int i = 0; i < 55; ++i) {
        s.g.seconds(0.1);
        westmost = std::min(westmost, s.ped().transform().position().x);
    }
    // West lies at x = -8 and its volume reaches out to -7.2, so a bound of -6.5 leaves some room
    // for where the pedestrian turns.
    EXPECT_LT(westmost, -6.5f);  // ran the 8 m to the west node, at a run
    EXPECT_FALSE(s.flee().fleeing);
    EXPECT_FLOAT_EQ(s.ped().getComponent<NavMeshAgent>()->speed, walking);
}

TEST(CityPedestrianTest, AHuntingPedestrianDoesNotFlee) {
    Street s;
    // The hit makes the pedestrian hostile before the fight starts. Two look intervals then pass,
    // so a single late look cannot explain why it stays.
    s.ped().getComponent<EnemyAI_Alternate>()->GetHit(5, false);
    s.fighter().playerDetected = true;
    s.fighter().inFightingStance = true;
    s.g.seconds(2.0 * PedestrianFlee::kLookEvery + 0.1);
    EXPECT_FALSE(s.flee().fleeing);
}

TEST(CityPedestrianTest, ANodeWithNoNeighboursIsReportedAndItsPedestrianStandsStill) {
    Sidewalk s;
    GameObject& lonely = s.node("Lonely", {2.f, 0.f, 3.f});
    s.start();
    const std::vector<std::string> faults = SceneFaults::in(*s.g.world);
    ASSERT_EQ(faults.size(), 1u);
    // Calling rfind with position 0 matches only at the start of the text, so the message may go
    // on after this prefix.
    EXPECT_EQ(faults[0].rfind("Lonely: Nodes: connect_Nodes lists no neighbour", 0), 0u) << faults[0];
    s.pool->Shoot(&lonely);
    s.g.seconds(3.0);
    ASSERT_TRUE(s.ped().activeSelf());
    EXPECT_FALSE(s.walker().currentTargetNode);
    const glm::vec3 at = s.ped().transform().position();
    // Height is left out of the comparison, since the pedestrian need not stand at exactly the
    // node's height.
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(2.f, 3.f)), 0.2f);
}

TEST(CityPedestrianTest, ASelectedNodeShowsBlueLinesToItsNeighbours) {
    Sidewalk s;
    GameObject& a = s.node("A", {0.f, 0.f, 0.f});
    GameObject& b = s.node("B", {4.f, 0.f, 0.f});
    GameObject& c = s.node("C", {0.f, 0.f, 5.f});
    Sidewalk::link(a, {&b, &c});
    std::vector<GizmoLine> lines;
    const ComponentType& type = a.getComponent<Nodes>()->type();
    ASSERT_NE(type.gizmo, nullptr);
    // The drawing function is held by the component's type and takes the component as an argument,
    // so it can be called here without an editor. The lines come back in the order of
    // connect_Nodes.
    type.gizmo(*a.getComponent<Nodes>(), lines);
    ASSERT_EQ(lines.size(), 2u);
    for (const GizmoLine& l : lines) {
        EXPECT_EQ(l.from, glm::vec3(0.f));
        EXPECT_EQ(l.color, (Color{0.f, 0.f, 1.f, 1.f}));
    }
    EXPECT_EQ(lines[0].to, b.transform().position());
    EXPECT_EQ(lines[1].to, c.transform().position());
}

TEST(CityPedestrianTest, ADeadPedestrianIsNeverHandedOutAgain) {
    Sidewalk s;
    GameObject& a = s.node("A", {0.f, 0.f, 0.f});
    // Linked to itself so that the node has a neighbour, which keeps the case of a lonely node out
    // of this test.
    Sidewalk::link(a, {&a});
    s.start();
    // Marked dead while it waits in a pool of one, so there is no other pedestrian to hand out and
    // the result has to be null.
    s.ped().getComponent<EnemyAI_Alternate>()->isDead = true;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.pool->GetPooledObject(), nullptr);
        s.pool->Shoot(&a);
        EXPECT_FALSE(s.ped().activeSelf());
    }
}

// The fixture block: pedestrians come out at the sidewalk nodes in the player's sight and go back to the
// pool when it leaves them.
struct Block : CityRig {
    Block() : CityRig("CityBlock.json") { g.frames(1); }
    // Moving the player moves their sight, and the steps give the physics time to report the nodes
    // that came into it or left it.
    void put(const glm::vec3& at) {
        g.object("Player").transform().setPosition(at);
        steps(3);
    }
    std::vector<GameObject*> out() {
        std::vector<GameObject*> v;
        for (const Handle<GameObject>& h : g.component<PedestrianManager>("PedestrianManager").pooledObjects)
            if (h && h->activeSelf()) v.push_back(h.get());
        return v;
    }
    const GameObject* parent(const GameObject& ped) {
        return ped.getComponent<PedestrianBehaviour>()->ParentNode.get();
    }
};

TEST(CityPedestrianTest, PedestriansComeOutAtNodesInSightAndGoBackWhenItLeavesThem) {
    Block b;
    ASSERT_EQ(b.g.component<PedestrianManager>("PedestrianManager").pooledObjects.size(), 12u);
    const glm::vec3 player(0.f, 0.05f, -30.f);
    b.put(player);  // the nearest side's sidewalk nodes in range
    std::vector<GameObject*> out = b.out();
    EXPECT_GE(out.size(), 2u);
    std::set<const GameObject*> nodes;
    for (const GameObject* p : out) {
        EXPECT_EQ(p->tag(), "Pedestrian");
        ASSERT_NE(b.parent(*p), nullptr);
        // The sight volume: a 25 m ball 1 m over the player's feet.
        EXPECT_LT(glm::distance(b.parent(*p)->transform().position(), player + glm::vec3(0.f, 1.f, 0.f)),
                  25.5f);
        nodes.insert(b.parent(*p));
    }
    // The set drops duplicates, so equal sizes mean that no two pedestrians share a node.
    EXPECT_EQ(nodes.size(), out.size());  // one pedestrian a node

    // The same node in sight again while its pedestrian is out brings no second one there.
    PedestrianManager& pool = b.g.component<PedestrianManager>("PedestrianManager");
    // parent() returns a pointer to const while Shoot() takes a mutable node, hence the cast.
    GameObject* node = const_cast<GameObject*>(b.parent(*out[0]));
    for (int i = 0; i < 20; ++i)
        pool.Shoot(node);
    int there = 0;
    for (const GameObject* p : b.out())
        there += b.parent(*p) == node ? 1 : 0;
    EXPECT_EQ(there, 1);

    b.put({0.f, 0.05f, -68.f});  // everyone out of range
    EXPECT_TRUE(b.out().empty());
    // Goes through the whole pool, not just those that were out: with everyone back, no pedestrian
    // may still hold a node or a target.
    for (const Handle<GameObject>& h : pool.pooledObjects) {
        EXPECT_FALSE(h->getComponent<PedestrianBehaviour>()->ParentNode);
        EXPECT_FALSE(h->getComponent<PedestrianBehaviour>()->currentTargetNode);
    }
}

TEST(CityPedestrianTest, AHitPedestrianTurnsEnemyAndIsNoLongerReturnedToThePool) {
    Block b;
    b.put({0.f, 0.05f, -30.f});
    std::vector<GameObject*> out = b.out();
    ASSERT_FALSE(out.empty());
    GameObject& ped = *out[0];
    ped.getComponent<EnemyAI_Alternate>()->GetHit(5, false);
    EXPECT_EQ(ped.tag(), "Enemy");
    // With the walking behaviour off and the driver aimed at the player, nothing sends the
    // pedestrian on to another node.
    EXPECT_FALSE(ped.getComponent<PedestrianBehaviour>()->enabled());
    EXPECT_EQ(ped.getComponent<CharacterDriver>()->target.get(), &b.g.object("Player").transform());
    // The same move empties the streets in the test above, so the pedestrian staying active comes
    // from the hit.
    b.put({0.f, 0.05f, -68.f});
    EXPECT_TRUE(ped.activeSelf());
}

}  // namespace
}  // namespace bc::test
