/*
 * Builds one object per kind of mission setup mistake in a world without a level and compares the
 * validator's whole output with the expected messages. A complete prop stands among them and must
 * produce nothing.
 */
#include <gtest/gtest.h>

#include "game/missions/PropHealth.h"
#include "game/missions/TriggerActionScript.h"
#include "game/missions/TriggerActionScript_Old.h"
#include "packages/lockgame/LockGameContainer.h"
#include "platform/animation/RotationTween.h"
#include "platform/data/SceneFaults.h"
#include "tests/game/missions/MissionRig.h"

namespace bc::test {
namespace {

TEST(MissionChecks, TheValidatorNamesMismatchedListsAndMissingPieces) {
    // No level is loaded, so the full list can be compared without filtering out faults of the
    // fixture.
    MissionRig r(false);
    TriggerActionScript& zone = r.make("Zone").addComponent<TriggerActionScript>();
    // Two objects for one action: Door has its Enable, and Gate is the one left without.
    zone.triggerEnterActionObjects = {&r.make("Door"), &r.make("Gate")};
    zone.trtriggerEnterActionList = {TriggerActionScript::Action::Enable};
    TriggerActionScript_Old& talk = r.make("Talk").addComponent<TriggerActionScript_Old>();
    // The panel is set but has no AutoType below it, which is reported separately from a panel
    // that is not set.
    talk.PointUI = &r.make("Panel");
    r.make("Barrel").addComponent<PropHealth>();
    // Barrel and Crate differ only in the RotationTween, so Crate's silence shows that the tween
    // is what the check looks for.
    GameObject& fine = r.make("Crate");
    fine.addComponent<PropHealth>();
    fine.addComponent<RotationTween>();
    r.make("Lock").addComponent<LockGameContainer>();
    // Lock has no `game` at all, while Safe has one that lacks a mini-game: two different
    // messages.
    LockGameContainer& empty = r.make("Safe").addComponent<LockGameContainer>();
    empty.game = &r.make("Board");
    EXPECT_EQ(SceneFaults::in(*r.g.world),
              (std::vector<std::string>{
                  "Zone: TriggerActionScript: trtriggerEnterActionList has 1 actions for 2 "
                  "triggerEnterActionObjects: "
                  "an object without one is left as it is (a panel with a tween still opens)",
                  "Talk: TriggerActionScript_Old: PointUI has no AutoType below it: the pages are not typed",
                  "Barrel: PropHealth: the object has no RotationTween: a broken prop does not topple",
                  "Lock: LockGameContainer: game is not set: Begin opens nothing",
                  "Safe: LockGameContainer: game has no lock mini-game: nothing reports an outcome",
              }));
}

}  // namespace
}  // namespace bc::test
