/*
 * Checks how the character's health falls, recovers and ends in death, and where that death is
 * reported. The tests build a player through the Health fixture, which registers LevelProbe and
 * Bystander so that the death report can find operations by name. LevelProbe appends the calls it
 * receives to `heard` in order, and the tests compare that list. Bystander sits ahead of it on the
 * same object, so a lookup that stopped at the first component would miss the probe. DebugLines
 * catches the log lines written when the report finds no one to call.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include "CharacterRig.h"
#include "platform/device/LogCapture.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/EventList.h"

using namespace bc;
using namespace bc::test;

namespace {

// Stands in for the game's level hub: the death report's routine, and a note the onDead list leaves.
class LevelProbe : public Behaviour {
    BC_COMPONENT(LevelProbe, Behaviour)
  public:
    std::vector<std::string> heard;
    // A coroutine that writes one entry when it starts and another after `delay` seconds of
    // waiting. The two entries let a test tell a report that was started from one that ran to its
    // end.
    Routine LevelFailed(int delay) {
        heard.push_back("LevelFailed " + std::to_string(delay));
        co_await wait::seconds(static_cast<float>(delay));
        heard.push_back("LevelFailed done");
    }
    // The plain counterpart of LevelFailed, for the case where the designer names an operation
    // that is not a routine.
    void Failed(int delay) { heard.push_back("Failed " + std::to_string(delay)); }
    void Note(std::string what) { heard.push_back(what); }
};

// A behaviour ahead of the probe on the same object, with other operations only.
class Bystander : public Behaviour {
    BC_COMPONENT(Bystander, Behaviour)
  public:
    int calls = 0;
    void LevelComplete(int) { ++calls; }
};

// Debug lines of the default logger, kept while it lives.
class DebugLines {
  public:
    // The default logger is shared by the whole process, so its old level is read before it is
    // lowered to debug, and the destructor can put it back.
    DebugLines() : level_(spdlog::default_logger()->level()) {
        spdlog::default_logger()->sinks().push_back(sink_);
        spdlog::default_logger()->set_level(spdlog::level::debug);
    }
    ~DebugLines() {
        auto& sinks = spdlog::default_logger()->sinks();
        // Compares by pointer, so just this object's sink goes and the logger's others stay.
        // Without the removal, later tests would go on writing into it.
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
        spdlog::default_logger()->set_level(level_);
    }
    std::size_t count(std::string_view text) {
        // Fetched once, so that begin and end below belong to the same list.
        const auto lines = sink_->lines();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        }));
    }

  private:
    std::shared_ptr<LogCapture> sink_ = std::make_shared<LogCapture>(64);
    spdlog::level::level_enum level_;
};

class Health : public CharacterTest {
  public:
    Health() {
        // The strings given here are what the report's operation name and an EventAction's
        // `operation` are matched against. Bystander gets an operation of its own, but not one
        // that the tests report to.
        registry.add<LevelProbe>()
            .op<&LevelProbe::LevelFailed>("LevelFailed")
            .op<&LevelProbe::Failed>("Failed")
            .op<&LevelProbe::Note>("Note");
        registry.add<Bystander>().op<&Bystander::LevelComplete>("LevelComplete");
    }
    // The object the report goes to: a bystander first, then the probe.
    LevelProbe& level(const std::string& name = "GameManager") {
        GameObject& o = world.createObject(name);
        // The order of these two calls matters: the bystander must come first for the search past
        // it to be tested.
        o.addComponent<Bystander>();
        return o.addComponent<LevelProbe>();
    }
    // onDead: a note on the probe.
    static void noteOnDeath(ThirdPersonController& c, LevelProbe& probe) {
        EventAction a;
        a.target = &probe.gameObject();
        // Names the component type as well as the object, so the note goes to the probe and not to
        // the bystander beside it.
        a.component = &LevelProbe::staticType();
        a.operation = "Note";
        a.argument = Argument::of("onDead");
        c.onDead.actions.push_back(std::move(a));
    }
};

// Traces one player from 100: 30 damage gives 70, healing by 50 would give 120 but stops at 100,
// and 250 damage stops at 0 instead of -150.
TEST_F(Health, DamageAndHealingStayBetweenZeroAndMaximum) {
    ThirdPersonController& c = player();
    c.TakeDamage(30.f);
    EXPECT_FLOAT_EQ(c.currentHealth, 70.f);
    c.TakeDamage(-5.f);
    EXPECT_FLOAT_EQ(c.currentHealth, 70.f) << "negative damage heals nothing";
    c.AddHealth(50.f);
    EXPECT_FLOAT_EQ(c.currentHealth, 100.f);
    c.TakeDamage(250.f);
    EXPECT_FLOAT_EQ(c.currentHealth, 0.f);
    EXPECT_TRUE(c.isDead());
    c.AddHealth(50.f);
    EXPECT_FLOAT_EQ(c.currentHealth, 0.f) << "no healing the dead";
}

// With recovery at 10 a second, 60 health is still 60 at 2.9 s and 70 at 4 s, so recovery starts 3
// s after the hit. Both the delay and the rate run on the character's own time: at half scale, 8 s
// of game time are 4 s for it, one of them past the delay, which again gives 70.
TEST_F(Health, HealthComesBackAfterTheDelayAtTheRate) {
    struct Case {
        const char* name;
        float rate, ownScale;
        float after;     // seconds of game time after the hit
        float expected;  // health then, from 60
    };
    const Case cases[] = {
        {"no rate, no recovery", 0.f, 1.f, 10.f, 60.f},
        {"just before the delay", 10.f, 1.f, 2.9f, 60.f},
        {"a second past the delay", 10.f, 1.f, 4.f, 70.f},
        {"up to the maximum only", 10.f, 1.f, 30.f, 100.f},
        {"half time scale: the delay lasts twice as long", 10.f, 0.5f, 5.9f, 60.f},
        {"half time scale: half the rate", 10.f, 0.5f, 8.f, 70.f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ThirdPersonController& c = player();
        c.healthRecoveryRate = k.rate;
        c.SetTimeScale(k.ownScale);
        c.TakeDamage(40.f);
        world.advance(k.after);
        // A frame of 1/60 s at rate 10 recovers about 0.17, so the tolerance forgives being one
        // frame early or late.
        EXPECT_NEAR(c.currentHealth, k.expected, 0.2f);
        world.destroyImmediate(c.gameObject());
    }
}

TEST_F(Health, WithNoHitYetRecoveryNeedsNoDelay) {
    ThirdPersonController& c = player();
    // Written straight to the field, so there is no hit to count a delay from and a second of
    // recovery gives 50 + 10 = 60.
    c.currentHealth = 50.f;
    c.healthRecoveryRate = 10.f;
    world.advance(1.0);
    EXPECT_NEAR(c.currentHealth, 60.f, 0.2f);
}

TEST_F(Health, AHitStartsTheDelayAgain) {
    ThirdPersonController& c = player();
    c.healthRecoveryRate = 10.f;
    c.TakeDamage(40.f);
    world.advance(4.0);
    ASSERT_NEAR(c.currentHealth, 70.f, 0.2f);
    c.TakeDamage(10.f);
    // The second hit brings 70 down to 60. The first hit is 6.9 s old by the end of this step, so
    // health still at 60 shows that the delay is counted from the latest one.
    world.advance(2.9);
    EXPECT_NEAR(c.currentHealth, 60.f, 0.01f);
    world.advance(1.1);
    EXPECT_NEAR(c.currentHealth, 70.f, 0.2f);
}

TEST_F(Health, DeathIsReportedToTheGameManagerOnceWithTheDelay) {
    LevelProbe& probe = level();
    ThirdPersonController& c = player({0.f, 0.f, 0.f}, true);
    noteOnDeath(c, probe);
    // The stick stays forward for the rest of the test, so a body that lies still later does so
    // because it is dead and not for want of input.
    hold(0.f, 1.f);
    world.advance(0.3);

    c.TakeDamage(60.f);
    EXPECT_TRUE(probe.heard.empty());
    c.TakeDamage(60.f);
    EXPECT_TRUE(c.isDead());
    EXPECT_FLOAT_EQ(c.currentHealth, 0.f);
    // Both entries are there as soon as TakeDamage returns, with no frame in between.
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"LevelFailed 2", "onDead"})) << "report, then onDead";
    EXPECT_EQ(probe.runningRoutines("LevelFailed"), 1u) << "a routine of the probe's own";
    EXPECT_EQ(probe.gameObject().getComponent<Bystander>()->calls, 0);

    c.TakeDamage(10.f);
    // Tries both ways to die a second time, by damage and by a direct write, and neither may add
    // an entry.
    c.currentHealth = 0.f;
    world.advance(1.0);
    EXPECT_EQ(probe.heard.size(), 2u) << "a hit on a dead body reports nothing more";

    const glm::vec3 lying = at(c);
    // Together with the second before it this makes 2.1 s since death, just past the routine's 2 s
    // wait.
    world.advance(1.1);
    EXPECT_EQ(probe.heard.back(), "LevelFailed done") << "the routine waited its two seconds";
    EXPECT_LT(flatDistance(at(c), lying), 0.01f) << "the dead do not walk";
    EXPECT_TRUE(c.gameObject().getComponent<Animator>()->getBool("Dead"));
    EXPECT_EQ(c.gameObject().getComponent<Animator>()->currentState(0).name, "Lie");
}

TEST_F(Health, HealthWrittenToZeroIsADeathToo) {
    LevelProbe& probe = level();
    ThirdPersonController& c = player();
    c.deathReportDelay = 5;
    c.currentHealth = 0.f;
    // No TakeDamage is involved, so the death is noticed by the character's own update; one frame
    // is enough. The routine has barely begun its 5 s, hence no "done" entry.
    world.advance(1.f / 60.f);
    EXPECT_TRUE(c.isDead());
    EXPECT_EQ(probe.heard, std::vector<std::string>{"LevelFailed 5"});
}

TEST_F(Health, TheReportGoesWhereverTheDesignerPointsIt) {
    // An object with the default name exists too, so the test fails if the changed name is
    // ignored.
    LevelProbe& wrong = level();
    LevelProbe& director = level("Director");
    ThirdPersonController& c = player();
    c.deathReportObject = "Director";
    c.deathReportOperation = "Failed";
    c.deathReportDelay = 4;
    c.TakeDamage(100.f);
    EXPECT_TRUE(wrong.heard.empty());
    EXPECT_EQ(director.heard, std::vector<std::string>{"Failed 4"}) << "a plain operation is called at once";
}

TEST_F(Health, DeathWithNoOneToReportToDoesNothing) {
    struct Case {
        const char* name;
        // Returns the probe that must stay silent, or null when the case has none.
        std::function<LevelProbe*(Health&)> setup;
        const char* logged;
    };
    const Case cases[] = {
        {"no such object", [](Health&) -> LevelProbe* { return nullptr; }, "no active \"GameManager\""},
        {"the object is inactive",
         [](Health& t) {
             LevelProbe& p = t.level();
             p.gameObject().setActive(false);
             return &p;
         },
         "no active \"GameManager\""},
        {"no behaviour has the operation",
         [](Health& t) {
             // Built by hand because level() would add a probe, which has the operation.
             GameObject& o = t.world.createObject("GameManager");
             o.addComponent<Bystander>();
             return nullptr;
         },
         "has no operation \"LevelFailed\""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LevelProbe* probe = k.setup(*this);
        ThirdPersonController& c = player();
        GameObject& flag = world.createObject("Flag");
        EventAction a;
        a.target = &flag;
        a.operation = "SetActive";
        a.argument = Argument::of(false);
        c.onDead.actions.push_back(std::move(a));

        // Created afresh for each case, since two cases expect the same text and a shared capture
        // would count both.
        DebugLines log;
        c.TakeDamage(100.f);
        world.advance(3.0);
        EXPECT_TRUE(c.isDead());
        EXPECT_EQ(log.count(k.logged), 1u);
        EXPECT_FALSE(flag.activeSelf()) << "onDead runs all the same";
        if (probe) {
            EXPECT_TRUE(probe->heard.empty());
        }

        // Walks a copy, because destroying objects changes the world while the loop runs. The
        // ground is kept for the next case's player to stand on.
        for (GameObject* o : std::vector<GameObject*>(world.objects()))
            if (o->name() != "Ground") world.destroyImmediate(*o);
        // Looks among inactive objects as well, so the one switched off in the second case cannot
        // remain for the third.
        if (GameObject* left = world.findIncludingInactive("GameManager")) world.destroyImmediate(*left);
    }
}

}  // namespace
