/*
 * Exercises mission props and trigger zones in a small game world that each test builds for
 * itself. Most tests call the handler directly (an entry, an exit, a hit) instead of letting
 * physics deliver it, then read public fields or a marker object that the component's event list
 * switches on. Reading a marker through fired() also switches it off, so the order of the
 * expectations matters: each one sees what has happened since the one before. The tests that wait
 * for game seconds resume the game on the HUD first, then step the world to just before and just
 * after the moment in question.
 */
#include <gtest/gtest.h>

#include "game/missions/DestroyObjectCollision.h"
#include "game/missions/DisableMe.h"
#include "game/missions/DynamicObjectsZone.h"
#include "game/missions/OnTrigger.h"
#include "game/missions/PropHealth.h"
#include "game/missions/ResourceCollectionItem.h"
#include "game/missions/TriggerActionEvents.h"
#include "platform/animation/RotationTween.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/missions/MissionRig.h"

namespace bc::test {
namespace {

// Counts how often an event ran: each run switches the marker on, and the test switches it off again.
int fired(GameObject& marker) {
    // The state is read before it is cleared. One call reports at most 1, so two runs of an event
    // between calls look the same as one; call this after each step that may fire.
    const bool on = marker.activeSelf();
    marker.setActive(false);
    return on ? 1 : 0;
}

// All visitors carry the same tag, so the name alone decides what counts as a crate. The
// requirement is an exact match tested on entry: with 2 required, the counts 1, 2, 1, 2, 3 fire at
// each arrival at 2 and nowhere else.
TEST(DeliveryZone, FiresEachTimeAnEntryBringsTheCountToTheRequirement) {
    MissionRig r;
    DynamicObjectsZone& zone = r.make("Drop").addComponent<DynamicObjectsZone>();
    zone.Requiredcrates = 2;
    GameObject& met = r.marker("Met");
    MissionRig::switchesOn(zone.TriggerEnterEvents, met);
    Collider& a = r.visitor("D_Crate1", "Untagged");
    // "D_" stands inside this name rather than at its start and still counts, whereas plain
    // "Crate" below has no "D_" at all.
    Collider& b = r.visitor("Box_D_2", "Untagged");
    zone.onTriggerEnter(r.visitor("Crate", "Untagged"));  // not a carried crate
    zone.onTriggerEnter(a);
    EXPECT_EQ(fired(met), 0);
    zone.onTriggerEnter(b);
    EXPECT_EQ(fired(met), 1);
    zone.onTriggerExit(b);
    EXPECT_EQ(zone.crates.size(), 1u);
    EXPECT_EQ(fired(met), 0) << "no check follows a removal";
    zone.onTriggerEnter(b);
    EXPECT_EQ(fired(met), 1) << "putting it back fires again";
    // The list grows from two to three, which overshoots the requirement instead of meeting it.
    zone.onTriggerEnter(r.visitor("D_Crate3", "Untagged"));
    EXPECT_EQ(fired(met), 0) << "three is not exactly two";
}

// One crate meets its own requirement at once, yet the events stay silent until the list of cars
// also holds one.
TEST(DeliveryZone, TheCarsCountMustMatchToo) {
    MissionRig r;
    DynamicObjectsZone& zone = r.make("Drop").addComponent<DynamicObjectsZone>();
    zone.Requiredcrates = 1;
    zone.requiredCars = 1;
    GameObject& met = r.marker("Met");
    MissionRig::switchesOn(zone.TriggerEnterEvents, met);
    zone.onTriggerEnter(r.visitor("D_1", "Untagged"));
    EXPECT_EQ(fired(met), 0);
    // Filling the list by hand runs no check, which is why the test calls CheckZoneRequirements
    // itself further down.
    zone.cars.emplace_back(&r.make("Car"));
    zone.onTriggerExit(r.visitor("D_other", "Untagged"));  // not in the list: nothing removed
    EXPECT_EQ(zone.crates.size(), 1u);
    // Now both counts match, 1 crate of 1 and 1 car of 1, so an explicit check fires without a new
    // entry.
    zone.CheckZoneRequirements();
    EXPECT_EQ(fired(met), 1);
}

// A prop at (3, 0, 0) with a hit particle template and a hit sound.
struct Prop : MissionRig {
    // The base rig is complete before the members are initialised, so make() can already be used
    // to bind the reference. The tween starts disabled so that finding it enabled later proves
    // that the prop broke.
    explicit Prop(float health) : prop(make("Barrel").addComponent<PropHealth>()) {
        prop.gameObject().transform().setPosition({3, 0, 0});
        prop.propHealth = health;
        prop.particleOffset = {0, 1, 0};
        prop.hitSound = AssetRef{"sounds/click.wav"};
        source = &prop.gameObject().addComponent<AudioSource>();
        particle = &make("Dust");
        prop.hitParticle = particle;
        topple = &prop.gameObject().addComponent<RotationTween>();
        topple->setEnabled(false);
        broken = &marker("Broken");
        switchesOn(prop.AfterDestroyed, *broken);
    }
    // Counts live copies of the particle; the template itself is named "Dust" without the suffix
    // and is left out. Each copy must stand at the prop's position plus the offset: (3, 0, 0) +
    // (0, 1, 0) = (3, 1, 0).
    int dust() const {
        int n = 0;
        for (GameObject* o : g.world->objects())
            if (o->name() == "Dust(Clone)" && !o->destroying()) {
                EXPECT_EQ(o->transform().position(), glm::vec3(3, 1, 0));
                ++n;
            }
        return n;
    }
    std::size_t voices() const { return g.world->service<AudioService>()->voiceCount(); }

    PropHealth& prop;
    AudioSource* source = nullptr;
    GameObject* particle = nullptr;
    RotationTween* topple = nullptr;
    GameObject* broken = nullptr;
};

// A hit does one of three things. Above 1 it takes 25, with sound and dust; at 0 or below it sets
// health to 0 and breaks the prop; between the two it does nothing. So 30 goes to 5, then -20, and
// breaks on the third hit, while 26 lands exactly on 1 and can never be broken by further hits.
TEST(PropHealth, HitsTakeTwentyFiveAboveOneAndTheHitAtZeroOrBelowBreaksIt) {
    struct Case {
        float health;
        std::vector<float> after;  // health after each hit
        int breaksOn;              // the hit that breaks it, 0: never
    };
    for (const Case& c : {Case{30, {5, -20, 0, 0}, 3}, Case{26, {1, 1, 1, 1}, 0},
                          Case{100, {75, 50, 25, 0, 0}, 5}, Case{0.5f, {0.5f, 0.5f}, 0}}) {
        SCOPED_TRACE(c.health);
        Prop p(c.health);
        int hurts = 0;
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            const std::size_t voicesBefore = p.voices();
            // Taken before the hit, because GetDamage changes both values it reads.
            const bool wasAbove = p.prop.propHealth > 1.f && !p.prop.isDestroyed;
            p.prop.GetDamage();
            EXPECT_FLOAT_EQ(p.prop.propHealth, c.after[i]) << "hit " << i + 1;
            if (wasAbove) {
                ++hurts;
                EXPECT_EQ(p.voices(), voicesBefore + 1) << "the hit sound, hit " << i + 1;
            }
            const bool broken = c.breaksOn && static_cast<int>(i) + 1 >= c.breaksOn;
            EXPECT_EQ(p.prop.isDestroyed, broken) << "hit " << i + 1;
            EXPECT_EQ(p.topple->enabled(), broken);
        }
        // The breaking hit adds no dust: a prop of 100 leaves four copies over its five hits.
        EXPECT_EQ(p.dust(), hurts);
        // Reading the marker clears it, so the extra hit below would show if it ran the events a
        // second time.
        EXPECT_EQ(fired(*p.broken), c.breaksOn ? 1 : 0);
        p.prop.GetDamage();
        EXPECT_EQ(fired(*p.broken), 0) << "a broken prop stays broken";
    }
}

// With health 0 the very first hit breaks the prop and starts the tween. Half of the one second
// gives about 45 of the 90 degrees; after 1.5 seconds the angle must still be 90, so the turn
// neither repeats nor runs past its end.
TEST(PropHealth, TheToppleTurnsTheBrokenPropOnceInGameTime) {
    Prop p(0);
    p.hud().ResumeGame();
    p.topple->angles = {90, 0, 0};
    p.topple->duration = 1.f;
    p.prop.GetDamage();
    p.g.seconds(0.5);
    EXPECT_NEAR(p.prop.gameObject().transform().eulerAngles().x, 45.f, 2.f);
    p.g.seconds(1.0);
    EXPECT_NEAR(p.prop.gameObject().transform().eulerAngles().x, 90.f, 0.5f);
    EXPECT_FLOAT_EQ(p.topple->progress(), 1.f);
}

// A tree at (0, 0, 5), the player at the origin, a weapon that hits it.
struct Tree : MissionRig {
    // The frame at the end lets the new components run their start-up before a test touches the
    // tree.
    Tree() {
        hud().ResumeGame();
        GameObject& o = make("Tree");
        o.setTag("Untagged");
        o.transform().setPosition({0, 0, 5});
        o.addComponent<BoxCollider>();
        o.addComponent<AudioSource>();
        tree = &o.addComponent<ResourceCollectionItem>();
        tree->ResourceHealth = 100;
        tree->DamageAmount = 25;
        tree->HitAudio = AssetRef{"sounds/click.wav"};
        tree->HitParticle = &make("Chips");
        felled = &marker("Felled");
        switchesOn(tree->OnCompletionEvents, *felled);
        weapon = &make("Axe").transform();
        g.frames(1);
    }
    ResourceCollectionItem* tree = nullptr;
    GameObject* felled = nullptr;
    Transform* weapon = nullptr;
};

// Three hits of 25 leave 25 of 100 and a tree without a Rigidbody; the fourth reaches 0, and only
// then is the body added and the layer changed.
TEST(ResourceCollectionItem, ATreeOfHundredFallsOnTheFourthHitAndGoesFiveSecondsLater) {
    Tree t;
    EXPECT_EQ(t.tree->ObjectAudioSource.get(), t.tree->gameObject().getComponent<AudioSource>());
    for (int hit = 1; hit <= 3; ++hit)
        t.tree->ApplyHitDamage(t.weapon);
    EXPECT_EQ(t.tree->ResourceHealth, 25);
    EXPECT_EQ(t.tree->gameObject().getComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(t.felled->activeSelf());
    t.tree->ApplyHitDamage(t.weapon);
    GameObject& o = t.tree->gameObject();
    EXPECT_EQ(o.tag(), "Untagged");
    EXPECT_EQ(o.layer(), ResourceCollectionItem::kFelledLayer);
    const Rigidbody* body = o.getComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, 100.f);
    EXPECT_FLOAT_EQ(body->drag, 1.5f);
    EXPECT_FLOAT_EQ(body->angularDrag, 0.1f);
    EXPECT_TRUE(t.felled->activeSelf()) << "the completion events run at once";
    // The player is at the origin and the tree at z = 5, so a push away from the player shows as a
    // growing z.
    t.g.seconds(0.5);
    EXPECT_GT(o.transform().position().z, 5.05f) << "pushed away from the player";
    // 0.5 + 4.3 = 4.8 seconds is still short of the five; the next 0.3 brings it to 5.1.
    t.g.seconds(4.3);
    EXPECT_TRUE(o.activeSelf());
    t.g.seconds(0.3);
    EXPECT_FALSE(o.activeSelf());
}

// Health 10 is less than one hit's 25, so a single blow fells the tree.
TEST(ResourceCollectionItem, TheDisableWaitsInGameTime) {
    Tree t;
    t.tree->ResourceHealth = 10;
    t.tree->ApplyHitDamage(t.weapon);
    t.g.world->time().setTimeScale(0.f);
    // Twice the whole delay passes with the time scale at 0 and must not count towards it.
    t.g.seconds(10);
    EXPECT_TRUE(t.tree->gameObject().activeSelf());
    t.g.world->time().setTimeScale(1.f);
    t.g.seconds(5.1);
    EXPECT_FALSE(t.tree->gameObject().activeSelf());
}

// Both modes share the first wait of 0.9 seconds; the one that only switches off is then enabled a
// second time to show that the full second is waited again.
TEST(DisableMe, SwitchesItsObjectOffOrDestroysItAfterItsTimeOnEveryEnable) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        MissionRig r;
        r.hud().ResumeGame();
        GameObject& o = r.make("Smoke");
        // Kept inactive while the fields are set, so that the first enable already sees the
        // one-second time and the chosen mode.
        o.setActive(false);
        DisableMe& me = o.addComponent<DisableMe>();
        me.time = 1.f;
        me.destroy = destroy;
        o.setActive(true);
        r.g.seconds(0.9);
        EXPECT_TRUE(o.activeSelf());
        if (!destroy) {
            r.g.seconds(0.2);
            EXPECT_FALSE(o.activeSelf());
            o.setActive(true);
            r.g.seconds(0.9);
            EXPECT_TRUE(o.activeSelf()) << "the wait starts again";
        }
        r.g.seconds(0.2);
        // Looked up by name because the reference may no longer be valid after a destroy. An
        // object merely switched off is still found here, which tells the two modes apart.
        EXPECT_EQ(r.g.world->findIncludingInactive("Smoke") == nullptr, destroy);
    }
}

// The name must be exactly "Van": the "(Clone)" suffix is enough to be passed over, and such a
// visitor does not use up the one removal.
TEST(DestroyObjectCollision, RemovesTheFirstVanOnly) {
    MissionRig r;
    GameObject& remover = r.make("Remover");
    BoxCollider& own = remover.addComponent<BoxCollider>();
    own.isTrigger = true;
    DestroyObjectCollision& d = remover.addComponent<DestroyObjectCollision>();
    d.onTriggerEnter(r.visitor("Van(Clone)", "Untagged"));
    d.onTriggerEnter(r.visitor("Truck", "Untagged"));
    EXPECT_TRUE(own.enabled());
    Collider& van = r.visitor("Van", "Untagged");
    Collider& second = r.visitor("Van", "Untagged");
    d.onTriggerEnter(van);
    // The handler is called by hand, so the second van reaches it whatever the state of the
    // collider; the component itself has to turn it away.
    d.onTriggerEnter(second);
    // The destroyed van is counted out only after a frame has run.
    r.g.frames(1);
    EXPECT_FALSE(own.enabled());
    int vans = 0;
    for (GameObject* o : r.g.world->objects())
        vans += o->name() == "Van" ? 1 : 0;
    EXPECT_EQ(vans, 1);
    EXPECT_NE(r.g.world->findIncludingInactive("Van(Clone)"), nullptr);
}

// One component matches by tag alone, the other by a tag or a whole, case-sensitive name. They can
// share the two markers because only one handler is called at a time and each reading clears its
// marker.
TEST(EventZones, TagsOrExactNamesFireTheEnterAndExitEvents) {
    MissionRig r;
    TriggerActionEvents& byTag = r.make("ByTag").addComponent<TriggerActionEvents>();
    byTag.activatorTags = {"Player"};
    OnTrigger& byName = r.make("ByName").addComponent<OnTrigger>();
    byName.tagsToDetect = {"Enemy"};
    byName.NameToDetect = {"Courier"};
    GameObject& in = r.marker("In");
    GameObject& out = r.marker("Out");
    for (EventList* l : {&byTag.TriggerEnter_Events, &byName.triggerEnter})
        MissionRig::switchesOn(*l, in);
    for (EventList* l : {&byTag.TriggerExit_Events, &byName.triggerExit})
        MissionRig::switchesOn(*l, out);

    Collider& player = r.visitor("Walker", "Player");
    byTag.onTriggerEnter(player);
    EXPECT_EQ(fired(in), 1);
    byTag.onTriggerExit(player);
    EXPECT_EQ(fired(out), 1);
    byTag.onTriggerEnter(r.visitor("Thug", "Enemy"));
    EXPECT_EQ(fired(in), 0);

    struct Case {
        const char* name;
        const char* tag;
        bool detected;
    };
    // "Anyone" passes by tag despite an unlisted name and "Courier" by name despite an unlisted
    // tag; "Walker2" has neither, since "Player" is listed only for the other zone.
    for (const Case c : {Case{"Courier", "Untagged", true}, Case{"Courier2", "Untagged", false},
                         Case{"courier", "Untagged", false}, Case{"Anyone", "Enemy", true},
                         Case{"Walker2", "Player", false}}) {
        SCOPED_TRACE(c.name);
        Collider& v = r.visitor(c.name, c.tag);
        byName.onTriggerEnter(v);
        EXPECT_EQ(fired(in), c.detected ? 1 : 0);
        byName.onTriggerExit(v);
        EXPECT_EQ(fired(out), c.detected ? 1 : 0);
    }
}

}  // namespace
}  // namespace bc::test
