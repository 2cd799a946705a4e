/*
 * Checks the rules of four small lock games (a pin lock, a safe dial, a bomb wire and a wire
 * panel) with no scene or world around them. Each test builds a rules object from a seed, reads
 * the hidden answer back through its accessors, then plays towards that answer or away from it.
 * Timed play is stepped through one helper that stops at the first outcome, while the dial and the
 * wire drawing are driven by direct calls. Several tests keep giving input after the outcome to
 * check that it stays decided.
 */
#include <set>

#include <gtest/gtest.h>

#include "packages/lockgame/BombWireRules.h"
#include "packages/lockgame/PinLockRules.h"
#include "packages/lockgame/SafeDialRules.h"
#include "packages/lockgame/WirePanelRules.h"

namespace bc::test {
namespace {

using O = LockGameOutcome;
// Has to match the 60 in run: change one alone and the seconds given to run no longer equal the
// time the rules see.
constexpr float kStep = 1.f / 60.f;

// Runs a rule's update at 60 steps a second for `seconds`, stopping at an outcome.
template <class F>
O run(float seconds, F step) {
    O o = O::Playing;
    // The count is cut to a whole number, so 0.5 s gives 30 steps and 9.5 s gives 570. An outcome
    // ends the loop early and is what run returns.
    for (int i = 0; i < static_cast<int>(seconds * 60.f) && o == O::Playing; ++i)
        o = step();
    return o;
}

// ---- pin lock ----

TEST(PinLockRules, TheSameSeedHidesTheSameSpotAndThePickStartsAway) {
    EXPECT_FLOAT_EQ(PinLockRules(7).spot(), PinLockRules(7).spot());
    EXPECT_NE(PinLockRules(7).spot(), PinLockRules(8).spot());
    for (std::uint32_t seed : {1u, 2u, 3u, 42u}) {
        PinLockRules r(seed);
        EXPECT_GE(std::abs(r.pick() - r.spot()), 5.f) << seed;
        EXPECT_LT(r.nearness(), 1.f);
    }
}

TEST(PinLockRules, TurningAtTheSpotOpensTheLock) {
    PinLockRules r(11);
    r.placePick(r.spot() + 5.f);  // inside the sweet spot
    EXPECT_FLOAT_EQ(r.give(), 1.f);
    // A give of 1 lets the lock turn all the way, so holding tension without steering wins inside
    // 120 steps and costs no pick.
    EXPECT_EQ(run(2.f, [&] { return r.update(kStep, 0.f, true); }), O::Won);
    EXPECT_EQ(r.picksLeft(), 3);
}

TEST(PinLockRules, SteeringTowardsTheSpotWarmsTheFeedbackAndAwayCoolsIt) {
    PinLockRules r(5);
    // The pick is placed on the side from which this sign leads back: for a spot at 20, towards is
    // -1, the pick goes to 80, and steering by -1 lowers it to the spot.
    const float towards = r.spot() > 0.f ? -1.f : 1.f;
    r.placePick(r.spot() - towards * 60.f);
    float before = r.nearness();
    ASSERT_GT(before, 0.f);
    for (int i = 0; i < 20; ++i)
        r.update(kStep, towards, false);
    EXPECT_GT(r.nearness(), before);
    before = r.nearness();
    for (int i = 0; i < 10; ++i)
        r.update(kStep, -towards, false);
    EXPECT_LT(r.nearness(), before);
    const float held = r.pick();
    r.update(kStep, towards, true);
    EXPECT_FLOAT_EQ(r.pick(), held) << "under tension the pick stays";
}

TEST(PinLockRules, ForcingALockThatWillNotTurnBreaksPicksAndTheLastLoses) {
    PinLockRules r(3);
    // Offsets the pick by 30 on whichever side stays within 90: a spot at 70 would put it at 100,
    // so it goes to 40 instead.
    r.placePick(r.spot() + 30.f > 90.f ? r.spot() - 30.f
                                       : r.spot() + 30.f);  // partly there: it gives a little
    const float give = r.give();
    // Strictly between the two ends: at 0 the lock would not move at all and at 1 it would open,
    // and the test needs a turn that stops part way.
    ASSERT_GT(give, 0.f);
    ASSERT_LT(give, 1.f);
    EXPECT_EQ(run(0.5f, [&] { return r.update(kStep, 0.f, true); }), O::Playing);
    EXPECT_FLOAT_EQ(r.turn(), give) << "the lock turns as far as it gives";
    int steps = 0;
    // The limit of 600 steps, ten seconds, ends the loop even if the pick never breaks.
    while (r.picksLeft() == 3 && steps < 600) {
        r.update(kStep, 0.f, true);
        ++steps;
    }
    // Breaking takes the time to turn as far as it gives plus breakTime of strain, less the 0.5 s
    // already run above. Were give 0.4, turnSpeed 2 and breakTime 1, that would leave 0.2 + 1 -
    // 0.5 = 0.7 s, or 42 steps. The tolerance is three steps.
    EXPECT_NEAR(steps * kStep, give / r.settings().turnSpeed + r.settings().breakTime - 0.5f, 0.05f)
        << "the strain counts from where the lock stopped";
    EXPECT_EQ(r.picksLeft(), 2);
    EXPECT_FLOAT_EQ(r.turn(), 0.f) << "a broken pick lets the lock spring back";
    EXPECT_EQ(run(5.f, [&] { return r.update(kStep, 0.f, true); }), O::Lost);
    EXPECT_EQ(r.picksLeft(), 0);
    EXPECT_EQ(r.update(kStep, 0.f, true), O::Lost) << "decided for good";
}

TEST(PinLockRules, LettingGoInTimeSavesThePick) {
    PinLockRules r(3);
    // The far end on the other side of zero from the spot, so the pick is at least 90 away from
    // it.
    r.placePick(r.spot() > 0.f ? -90.f : 90.f);
    // The five rounds hold tension for 3 s in all but only 0.6 s at a time, so strain that was not
    // cleared by letting go would add up across them.
    for (int round = 0; round < 5; ++round) {
        run(0.6f, [&] { return r.update(kStep, 0.f, true); });
        run(1.0f, [&] { return r.update(kStep, 0.f, false); });
    }
    EXPECT_EQ(r.picksLeft(), 3);
    EXPECT_EQ(r.outcome(), O::Playing);
}

// ---- safe dial ----

TEST(SafeDialRules, ACombinationOfThreeNumbersEachNeedingATurn) {
    for (std::uint32_t seed : {1u, 9u, 77u}) {
        SafeDialRules r(seed);
        // The dial starts on 0 and stays where the last number was set, so a first number of 0 or
        // two equal neighbours could be set without turning. The first and third numbers may be
        // equal.
        EXPECT_NE(r.combination(0), 0) << seed;
        EXPECT_NE(r.combination(1), r.combination(0));
        EXPECT_NE(r.combination(2), r.combination(1));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(r.combination(i), 0);
            EXPECT_LT(r.combination(i), r.settings().numbers);
        }
    }
    EXPECT_EQ(SafeDialRules(4).combination(2), SafeDialRules(4).combination(2));
}

// Turns the dial to a number the short way, as a player would.
void dialTo(SafeDialRules& r, int number) {
    const int n = r.settings().numbers;
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again to land in 0 to n - 1. With n = 40, going from 35 to 5 gives -30, then 10 forward;
    // going from 5 to 30 gives 25, more than half, so the next line makes it 15 back.
    int d = ((number - r.dial()) % n + n) % n;
    if (d > n / 2) d -= n;
    r.turn(d);
}

TEST(SafeDialRules, SettingEachNumberAtTheCatchOpensTheSafe) {
    SafeDialRules r(21);
    for (int i = 0; i < 3; ++i) {
        // Holds on every pass because each number differs from the place where the dial stands.
        EXPECT_FALSE(r.atCatch());
        dialTo(r, r.combination(i));
        EXPECT_TRUE(r.atCatch());
        EXPECT_EQ(r.set(), i < 2 ? O::Playing : O::Won);
    }
    r.turn(1);
    EXPECT_EQ(r.dial(), r.combination(2)) << "an open safe no longer turns";
}

TEST(SafeDialRules, TheDialWrapsAndMistakesJamTheSafe) {
    SafeDialRules r(21);
    r.turn(-1);
    EXPECT_EQ(r.dial(), r.settings().numbers - 1);
    // Two full turns and 3 more from n - 1 come to 3n + 2, which wraps to 2.
    r.turn(r.settings().numbers * 2 + 3);
    EXPECT_EQ(r.dial(), 2);
    dialTo(r, r.combination(0));
    r.set();
    // Leaves the first number without landing on the second: if they were 10 and 11, a turn of 1
    // would hit the catch, so the dial moves 2.
    r.turn(r.combination(1) == r.dial() + 1 ? 2 : 1);
    ASSERT_FALSE(r.atCatch());
    EXPECT_EQ(r.set(), O::Playing);
    EXPECT_EQ(r.set(), O::Playing);
    EXPECT_EQ(r.step(), 1) << "a wrong number takes no step";
    EXPECT_EQ(r.set(), O::Lost);
    EXPECT_EQ(r.mistakes(), 3);
    // Even with the right number asked for, the third mistake has already decided the game.
    dialTo(r, r.combination(1));
    EXPECT_EQ(r.set(), O::Lost);
}

// ---- bomb wire ----

TEST(BombWireRules, DistinctColoursAndAClueThatNamesTheAnswer) {
    std::set<std::string> kinds;
    // One seed shows one kind of clue, so the kinds are gathered over forty seeds and counted at
    // the end.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        BombWireRules r(seed);
        ASSERT_EQ(r.wireCount(), 4);
        std::set<int> colours;
        for (int i = 0; i < 4; ++i)
            colours.insert(static_cast<int>(r.wire(i)));
        EXPECT_EQ(colours.size(), 4u) << seed;
        const std::string& clue = r.clue();
        const std::string answer = BombWireRules::colourName(r.wire(r.answer()));
        // This kind of clue names the wire just left of the answer, at answer - 1, so the answer
        // cannot be the leftmost wire here.
        if (clue.find("right of") != std::string::npos) {
            kinds.insert("neighbour");
            EXPECT_NE(clue.find(BombWireRules::colourName(r.wire(r.answer() - 1))), std::string::npos)
                << clue;
        } else if (clue.find("from the left") != std::string::npos) {
            kinds.insert("place");
        } else {
            kinds.insert("colour");
            EXPECT_NE(clue.find(answer), std::string::npos) << clue;
        }
    }
    EXPECT_EQ(kinds.size(), 3u) << "every kind of clue comes up";
}

TEST(BombWireRules, TheRightCutWinsAWrongCutOrTheTimerLoses) {
    struct Case {
        int cut;  // -1: wait for the timer; 9: the right wire; else one place after it
        O outcome;
    };
    for (const Case c : {Case{9, O::Won}, Case{1, O::Lost}, Case{-1, O::Lost}}) {
        SCOPED_TRACE(c.cut);
        BombWireRules r(12, {4, 10.f});
        // With 10 s on the timer, 9.5 s still leaves the game open, and the further second below
        // passes the end when nothing is cut.
        EXPECT_EQ(run(9.5f, [&] { return r.update(kStep); }), O::Playing);
        if (c.cut == 9) r.cut(r.answer());
        // The remainder keeps the wrong wire on the board: for an answer of 3 it is wire 0.
        if (c.cut == 1) r.cut((r.answer() + 1) % 4);
        EXPECT_EQ(run(1.f, [&] { return r.update(kStep); }), c.outcome);
        EXPECT_EQ(r.cut(r.answer()), c.outcome) << "nothing changes after the outcome";
    }
    BombWireRules r(12);
    EXPECT_EQ(r.cut(-1), O::Playing);
    EXPECT_EQ(r.cut(4), O::Playing) << "no such wire";
}

// ---- wire panel ----

// The cells of a path from a to b: along x first, then y.
std::vector<int> lPath(int a, int b) {
    // Cells are numbered row by row on a board 5 wide, so % 5 gives x and / 5 gives y. From 1 to
    // 13, that is (1, 0) to (3, 2), the path is 1, 2, 3, 8, 13. Both ends are included, and equal
    // ends give a single cell.
    std::vector<int> p{a};
    int x = a % 5, y = a / 5;
    while (x != b % 5)
        p.push_back(WirePanelRules::cellAt(x += (b % 5 > x ? 1 : -1), y));
    while (y != b / 5)
        p.push_back(WirePanelRules::cellAt(x, y += (b / 5 > y ? 1 : -1)));
    return p;
}

std::pair<int, int> ends(const WirePanelRules& r, int colour) {
    // -1 marks an end not found yet. The conditional below yields the variable itself, so the
    // first match goes into a and the next into b, which makes a the lower cell.
    int a = -1, b = -1;
    for (int c = 0; c < WirePanelRules::kCells; ++c)
        if (r.terminal(c) == colour) (a < 0 ? a : b) = c;
    return {a, b};
}

TEST(WirePanelRules, EverySeedGivesFourPairsOnTheBoard) {
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        WirePanelRules r(seed);
        for (int c = 0; c < WirePanelRules::kWires; ++c) {
            const auto [a, b] = ends(r, c);
            EXPECT_GE(a, 0) << seed;
            EXPECT_GE(b, 0) << seed;
        }
    }
}

// Draws every wire by the board's own way through: along the edge, then the bend.
O solve(WirePanelRules& r) {
    for (int c = 0; c < WirePanelRules::kWires; ++c) {
        const auto [a, b] = ends(r, c);
        std::vector<int> way = lPath(a, b);
        bool clear = true;
        // Looks only at the cells between the ends, since the ends are terminals themselves. Each
        // must be free of wires drawn so far and of other terminals.
        for (std::size_t i = 1; i + 1 < way.size(); ++i)
            clear = clear && r.wireAt(way[i]) < 0 && r.terminal(way[i]) < 0;
        if (!clear) {
            // The other bend: along y first.
            way = lPath(b, a);
            // Walking from b goes along x in b's row first, so the reversed path leaves a along y:
            // for 1 to 13 it is 1, 6, 11, 12, 13.
            std::reverse(way.begin(), way.end());
        }
        // A wire begins at its terminal and grows one neighbouring cell per drag, so no cell of
        // the way may be left out.
        r.press(way.front());
        for (std::size_t i = 1; i < way.size(); ++i)
            r.drag(way[i]);
        r.release();
    }
    return r.outcome();
}

TEST(WirePanelRules, JoiningEveryPairWins) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        WirePanelRules r(seed);
        EXPECT_EQ(solve(r), O::Won) << seed;
    }
}

TEST(WirePanelRules, WiresNeverCrossOrSkipAndDrawingBackTakesCellsUp) {
    WirePanelRules r(1);
    const auto [a, b] = ends(r, 0);
    r.press(a);
    // Indexes 1 and 2 are used below, so this pair has to lie at least two steps apart.
    const std::vector<int> way = lPath(a, b);
    r.drag(way[1]);
    r.drag(way[2]);
    EXPECT_EQ(r.wire(0).size(), 3u);
    r.drag(way[1]);
    EXPECT_EQ(r.wire(0).size(), 2u) << "back over its own cell";
    // Aims at the centre cell, or at cell 0 when the wire already stands on the centre.
    r.drag(WirePanelRules::cellAt(2, 2) == way[1] ? 0 : WirePanelRules::cellAt(2, 2));
    EXPECT_EQ(r.wire(0).size(), 2u) << "only to a neighbour";
    r.release();
    // Another wire may not run through the first one's cells.
    const auto [c, d] = ends(r, 1);
    (void)d;
    r.press(c);
    for (int cell = 0; cell < WirePanelRules::kCells; ++cell)
        if (WirePanelRules::neighbours(c, cell) && r.wireAt(cell) == 0) {
            r.drag(cell);
            EXPECT_EQ(r.wireAt(cell), 0) << "no crossing";
        }
    // The press alone puts the terminal into the wire, so a size of 1 means that no drag was
    // accepted.
    EXPECT_EQ(r.wire(1).size(), 1u);
}

TEST(WirePanelRules, TheTimerRunningOutLosesAndInputAfterItChangesNothing) {
    WirePanelRules r(2, {5.f});
    EXPECT_EQ(run(6.f, [&] { return r.update(kStep); }), O::Lost);
    const auto [a, b] = ends(r, 0);
    (void)b;
    r.press(a);
    EXPECT_TRUE(r.wire(0).empty());
    // The same drawing wins on a board still in play, so Lost here shows that the presses and
    // drags came too late.
    EXPECT_EQ(solve(r), O::Lost);
}

}  // namespace
}  // namespace bc::test
