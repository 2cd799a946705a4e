#include <string>

#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/game/player/TakedownLevel.h"

namespace bc::test {

// Stand-ins for the breakable prop and the collectable still to come, known to the hits by name alone.
class PropHealth : public Behaviour {
    BC_COMPONENT(PropHealth, Behaviour)
  public:
    int damaged = 0;
    void GetDamage() { ++damaged; }
};
class ResourceCollectionItem : public Behaviour {
    BC_COMPONENT(ResourceCollectionItem, Behaviour)
  public:
    Handle<Transform> struckBy;
    int struck = 0;
    void ApplyHitDamage(Transform* by) {
        struckBy = by;
        ++struck;
    }
};

namespace {

// The thug, awake, a metre in front of the player and facing it; the player's blows open and close.
class MeleeRange {
  public:
    MeleeRange() {
        level.g.registry.add<PropHealth>().op<&PropHealth::GetDamage>("GetDamage");
        level.g.registry.add<ResourceCollectionItem>().op<&ResourceCollectionItem::ApplyHitDamage>(
            "ApplyHitDamage");
        level.g.seconds(0.6);  // past the weapon reset of the level start
        // The player stands at the origin facing +z, so yaw 0 and distance 1 give (0, 0, 1); a yaw
        // of 180 turns the thug back towards the player.
        level.place(level.thug().gameObject(), level.ahead(0.f, 1.f), 180.f);
    }
    GameObject& thug() { return level.thug().gameObject(); }
    PlayerAttackCheck& fists() {
        return level.g.component<PlayerAttackCheck>("Player/Weapons/BareHands/Fists");
    }
    PlayerWeaponObject& katana() { return *level.ps().PlayerWeapons[1]; }
    // One blow: the damage window opens for a few steps, then shuts.
    void blow() {
        // The frames between the two calls are what let the hit happen: shutting the window at
        // once would leave no step in which the contact is seen. The last two frames let the
        // striking volume switch off before the caller goes on.
        level.ps().SetMeleeHittingTrue();
        level.g.frames(3);
        level.ps().SetMeleeHittingFalse();
        level.g.frames(2);
    }
    void equipKatana() {
        // Swaps the active objects and sets the index by hand, so the katana is ready without
        // waiting for a weapon switch. Index 1 must agree with the entry that katana() returns.
        level.ps().PlayerWeapons[0]->gameObject().setActive(false);
        katana().gameObject().setActive(true);
        level.ps().CurrentEquippedWeapon = 1;
    }
    template <class T>
    T& struckThing() {
        // The thing stands 0.8 m away at 20 degrees, about (0.27, 1, 0.75), beside the line to the
        // thug.
        return level.targetInReach<T>();
    }
    std::size_t copiesOf(const std::string& name) {
        // Matches the whole name, so callers pass the "(Clone)" suffix too.
        std::size_t n = 0;
        for (const GameObject* o : level.g.world->objects())
            if (o->name() == name) ++n;
        return n;
    }

    TakedownLevel level;
};

TEST(MeleeHit, OnlyTheFistsReachHurtsAHandOrAFootNever) {
    using H = PlayerAttackCheck::HittingObject;
    struct Case {
        H volume;
        int health;
    };
    const Case cases[] = {{H::rightHand, 100},
                          {H::leftHand, 100},
                          {H::rightFoot, 100},
                          {H::leftFoot, 100},
                          {H::specialMelee, 75}};
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.volume));
        MeleeRange range;
        range.fists().hittingObject = k.volume;
        range.blow();
        EXPECT_EQ(range.level.health(range.thug()), k.health);
        // Health and guard must agree: 100 means no hit and canBeHit still true, while 75 means a
        // 25-point hit whose guard is still running when blow() returns.
        EXPECT_EQ(range.level.thug().canBeHit, k.health == 100) << "a blow guards the enemy a moment";
    }
}

TEST(MeleeHit, AnEnemyInReachIsStruckByEveryBlowButNotTwiceInItsGuard) {
    MeleeRange range;
    const Collider& volume = *range.fists().gameObject().getComponent<Collider>();
    range.level.g.frames(2);
    EXPECT_FALSE(volume.enabled()) << "live only while a blow lands";
    EXPECT_EQ(range.level.health(range.thug()), 100);

    range.level.ps().SetMeleeHittingTrue();
    // The window stays open for three frames, yet health drops only once, from 100 to 75.
    range.level.g.frames(3);
    EXPECT_TRUE(volume.enabled());
    EXPECT_EQ(range.level.health(range.thug()), 75);
    range.level.ps().SetMeleeHittingFalse();
    range.level.g.frames(2);
    EXPECT_FALSE(volume.enabled());

    range.blow();  // inside the 0.4 s guard
    EXPECT_EQ(range.level.health(range.thug()), 75);
    // Half a second outlasts the 0.4 s guard, so the next blow counts again: 75 - 25 = 50.
    range.level.g.seconds(0.5);
    range.blow();
    EXPECT_EQ(range.level.health(range.thug()), 50);
}

TEST(MeleeHit, ABreakablePropTakesTheBlowThroughItsOwnOperation) {
    MeleeRange range;
    // The struck thing is tagged "Target", so that tag has to be in the list for the fists to act
    // on it.
    range.fists().targetTags = {"Enemy", "Target"};
    PropHealth& prop = range.struckThing<PropHealth>();
    range.blow();
    EXPECT_EQ(prop.damaged, 1);
}

TEST(MeleeHit, AMeleeWeaponLandsEvenOnAGuardedEnemyAndSoundsOnce) {
    MeleeRange range;
    range.equipKatana();
    range.katana().W_SFx.path = "sounds/click.wav";
    // Set by hand, this is the state in which the fists do nothing; the katana must still take 30,
    // from 100 to 70.
    range.level.thug().canBeHit = false;
    range.level.g.frames(3);
    EXPECT_EQ(range.level.health(range.thug()), 100) << "no blow, no hit";
    const AudioService& audio = *range.level.g.world->service<AudioService>();
    const std::size_t voices = audio.voiceCount();

    range.level.ps().SetMeleeHittingTrue();
    range.level.g.frames(3);
    EXPECT_EQ(range.level.health(range.thug()), 70);
    EXPECT_EQ(audio.voiceCount(), voices + 1);
    EXPECT_EQ(range.level.thug().runningRoutines("CanBeHit"), 1u) << "it still guards the enemy";
}

TEST(MeleeHit, InVideoModeAMeleeWeaponNeverShowsBloodAgain) {
    struct Case {
        bool videoMode;
        std::size_t bloodAfterFirst, bloodAfterSecond;
    };
    // The second blow comes with video mode off.
    const Case cases[] = {{false, 1, 2}, {true, 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.videoMode);
        MeleeRange range;
        range.equipKatana();
        GameManager& gm = range.level.g.component<GameManager>("GameManager");
        // Must be set before the first blow, because that hit is what turns W_ShowBlood off. The
        // flag then stays off after video mode ends, which is why the second blow shows no blood
        // either.
        gm.GameVideoMode = k.videoMode;
        range.blow();
        EXPECT_EQ(range.copiesOf("MuzzleFlash(Clone)"), k.bloodAfterFirst);
        EXPECT_EQ(range.katana().W_ShowBlood, !k.videoMode);
        gm.GameVideoMode = false;
        range.blow();
        EXPECT_EQ(range.copiesOf("MuzzleFlash(Clone)"), k.bloodAfterSecond);
        // Two hits of 30 leave 40 in both cases, so a count of 0 means hidden blood and not a
        // missed blow. No wait is needed between them, as the katana ignores the guard.
        EXPECT_EQ(range.level.health(range.thug()), 40);
    }
}

TEST(MeleeHit, ACollectableIsStruckWithTheWeaponsTransform) {
    MeleeRange range;
    range.equipKatana();
    ResourceCollectionItem& item = range.struckThing<ResourceCollectionItem>();
    range.level.g.frames(3);
    EXPECT_EQ(item.struck, 0);
    range.blow();
    EXPECT_EQ(item.struck, 1);
    EXPECT_EQ(item.struckBy.get(), &range.katana().transform());
}

TEST(MeleeHit, TheAttackSoundIsNotStartedAgainWhilePlaying) {
    MeleeRange range;
    AudioSource& source = *range.fists().gameObject().getComponent<AudioSource>();
    source.clip.path = "sounds/click.wav";  // a tenth of a second
    range.fists().AttackSound();
    range.level.g.frames(3);
    ASSERT_TRUE(source.isPlaying());
    const float into = source.time();
    ASSERT_GT(into, 0.f);
    // A restart would put the time back to about one frame, below the three frames already played,
    // so the comparison after the next frame tells the two apart.
    range.fists().AttackSound();
    range.level.g.frames(1);
    EXPECT_GT(source.time(), into) << "not from the start again";
    range.level.g.seconds(0.2);
    ASSERT_FALSE(source.isPlaying());
    range.fists().AttackSound();
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace
}  // namespace bc::test
