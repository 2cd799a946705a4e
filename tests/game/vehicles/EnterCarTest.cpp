/*
 * Walks the player up to cars in loaded test levels, presses the door buttons and checks what the
 * level shows afterwards. Stepping a collider into the door's trigger sets up the enter and
 * lock-pick buttons; a press then starts a timed transition that hides or shows the player and
 * switches the car's controls. Because that swap runs over simulated time, the waits between
 * presses decide which phase a test looks at. Later cases cover faulty cars, the car stop and the
 * talk zones a driven car reports.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "CarRigs.h"
#include "game/effects/miniCameraScript.h"
#include "game/vehicles/CarButtons.h"
#include "game/vehicles/CarStop.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/CarInput.h"
#include "platform/data/SceneFaults.h"
#include "platform/ui/Text.h"

namespace bc::test {
namespace {

// A locked car shows both buttons, but the enter button cannot be pressed until the lock is
// picked. One pick goes in and the count returns to 0, so opening the car uses up that pick.
TEST(EnterCar, LockedCarOpensWithItsOneLockPick) {
    CarLevel l;
    l.stepIn();
    EXPECT_TRUE(l.pick().activeSelf());
    EXPECT_TRUE(l.enter().activeSelf());
    EXPECT_TRUE(CarButtons::pressable(&l.pick()));
    EXPECT_FALSE(CarButtons::pressable(&l.enter()));
    EXPECT_EQ(l.button(l.pick()).currentCar.get(), &l.door->gameObject());

    l.button(l.pick()).PickCarLock();  // no pick yet: nothing at all
    EXPECT_TRUE(l.door->isLocked);
    EXPECT_TRUE(l.pick().activeSelf());

    l.gm->AddLockPick(1);
    l.button(l.pick()).PickCarLock();
    EXPECT_EQ(l.gm->lockpickCount, 0);
    EXPECT_EQ(l.hud->lockPick_Count_UI->text, "0");
    EXPECT_FALSE(l.door->isLocked);
    EXPECT_FALSE(l.pick().activeSelf());
    EXPECT_TRUE(CarButtons::pressable(&l.enter()));
    // Locked once is open for good: stepping in again offers the enter button alone.
    l.stepIn();
    EXPECT_FALSE(l.pick().activeSelf());
    EXPECT_TRUE(CarButtons::pressable(&l.enter()));
}

// Availability is read when the player steps into the trigger, so the change to true made while
// they stand there leaves the button as it was. Stepping out clears the button's car, and the next
// step in picks up the new value.
TEST(EnterCar, UnavailableCarShowsAnEnterButtonThatCannotBePressedUntilReEntered) {
    CarLevel l("CarHunt.json");
    l.door->SetVehicleAvailability(false);
    l.stepIn();
    EXPECT_TRUE(l.enter().activeSelf());
    EXPECT_FALSE(CarButtons::pressable(&l.enter()));
    EXPECT_FALSE(l.pick().activeSelf());
    l.door->SetVehicleAvailability(true);  // a scene event
    EXPECT_FALSE(CarButtons::pressable(&l.enter()));
    l.door->onTriggerExit(l.playerCollider());
    EXPECT_FALSE(l.enter().activeSelf());
    EXPECT_EQ(l.button(l.enter()).currentCar.get(), nullptr);
    l.stepIn();
    EXPECT_TRUE(CarButtons::pressable(&l.enter()));
}

TEST(EnterCar, ObjectiveTextIsSentOncePerListedObjectAndNotAtAllForAnEmptyList) {
    // Each count gets a freshly loaded level. With 0 objects the text stays at "before"; with 2 it
    // becomes the summary point.
    for (const int listed : {0, 2}) {
        CarLevel l("CarHunt.json");
        l.hud->SummaryPointText->text = "before";
        l.door->UpdateSummaryPoint = true;
        l.door->SummaryPoint = "Drive to the docks";
        for (int i = 0; i < listed; ++i)
            l.door->enabledObjects_Enter.emplace_back(&l.g.world->createObject("Shown on entering"));
        // The last object starts hidden, so the final check can tell that entering the car
        // switched it on.
        if (listed) l.door->enabledObjects_Enter.back()->setActive(false);
        l.stepIn();
        l.button(l.enter()).enterexit(true);
        l.g.seconds(1.5);
        EXPECT_FALSE(l.g.object("Player").activeSelf());  // the player got in either way
        EXPECT_EQ(l.hud->SummaryPointText->text, listed ? "Drive to the docks" : "before");
        for (const auto& o : l.door->enabledObjects_Enter)
            EXPECT_TRUE(o->activeSelf());
    }
}

TEST(EnterCar, MinimapCameraLooksDownFromTheCarWhileDrivingAndSitsBehindThePlayerCameraAfter) {
    CarLevel l("CarHunt.json");
    GameObject& car = l.g.object("Car");
    GameObject& minimap = *l.gm->minimapCam;
    auto& follower = minimap.addComponent<miniCameraScript>();
    l.door->DriveMode(&car, true);
    EXPECT_EQ(follower.MiniMapTarget.get(), &car.transform());
    EXPECT_EQ(minimap.transform().parent(), &car.transform());
    EXPECT_NEAR(glm::length(minimap.transform().localPosition()), 0.f, 1e-5f);
    EXPECT_LT(glm::length(minimap.transform().forward() - glm::vec3(0, -1, 0)), 1e-4f);  // straight down
    l.g.seconds(0.5);
    EXPECT_EQ(minimap.transform().parent(), &car.transform());

    l.door->DriveMode(&car, false);
    EXPECT_EQ(follower.MiniMapTarget.get(), &l.gm->player->transform());
    const Transform& playerCam = l.gm->player_Cam->transform();
    EXPECT_EQ(minimap.transform().parent(), &playerCam);
    // After driving, the camera hangs under the player camera at a fixed offset of 15 along z,
    // tilted 34 degrees about x, so both are compared in local space.
    EXPECT_LT(glm::length(minimap.transform().localPosition() - glm::vec3(0, 0, 15)), 1e-5f);
    const glm::vec3 angles = minimap.transform().localEulerAngles();
    EXPECT_NEAR(angles.x, 34.f, 1e-3f);
    EXPECT_NEAR(angles.y, 0.f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.f, 1e-3f);
}

// The first press outlasts both extra ones: at 0.3 s they are ignored and one routine keeps
// running, by 0.8 s the player is hidden and the car's controller is on, and by 1.8 s the
// transition is over.
TEST(EnterCar, DoorPressesDuringATransitionDoNothing) {
    CarLevel l("CarHunt.json");
    l.stepIn();
    l.button(l.enter()).enterexit(true);
    EXPECT_FALSE(CarButtons::pressable(&l.enter()));
    EXPECT_TRUE(l.door->inTransition());
    l.g.seconds(0.3);
    l.door->EnterExitCar(false);  // an exit press in the middle of getting in
    l.door->EnterExitCar(true);
    EXPECT_EQ(l.door->runningRoutines("EnterExit_Car_Transition"), 1u);
    l.g.seconds(0.5);
    EXPECT_FALSE(l.g.object("Player").activeSelf());
    EXPECT_TRUE(l.g.component<CarController>("Car").enabled());
    l.g.seconds(1.0);
    EXPECT_FALSE(l.door->inTransition());
    EXPECT_FALSE(l.g.object("Player").activeSelf());  // still driving: the extra presses left no mark
}

// An accepted enter press disables the button, so an ignored one must not, or the player could not
// try again. At 0.8 s after the exit press the player is back but the routine still runs; at 1.6 s
// a new press is taken.
TEST(EnterCar, AnEnterPressIgnoredDuringTheExitLeavesTheButtonToPressAgain) {
    CarLevel l("CarHunt.json");
    l.stepIn();
    l.button(l.enter()).enterexit(true);
    l.g.seconds(1.6);
    ASSERT_FALSE(l.g.object("Player").activeSelf());
    l.button(l.exit()).enterexit(false);
    l.g.seconds(0.8);
    ASSERT_TRUE(l.g.object("Player").activeSelf());
    l.stepIn();
    l.button(l.enter()).enterexit(true);  // pressed while the exit's swap still runs
    EXPECT_EQ(l.door->runningRoutines("EnterExit_Car_Transition"), 1u);
    EXPECT_TRUE(CarButtons::pressable(&l.enter()));
    l.g.seconds(0.8);
    ASSERT_TRUE(l.g.object("Player").activeSelf());
    l.button(l.enter()).enterexit(true);
    l.g.seconds(1.6);
    EXPECT_FALSE(l.g.object("Player").activeSelf()) << "the press again gets in";
}

TEST(EnterCar, CarWithoutWheelsOrBodyIsReportedAndCannotBeEntered) {
    GameWorld g;
    ASSERT_TRUE(g.load(GameWorld::fixture("CarFaults.json")));
    const std::vector<std::string> faults = SceneFaults::in(*g.world);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("Wheelless: CarController: a car needs wheels"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("Bodiless: CarController: a car needs a Rigidbody"), std::string::npos)
        << faults[1];
    g.seconds(0.5);
    auto& hud = g.component<UIController>("UIController");
    // The ground's collider plays the player here, so its object gets the Player tag before it is
    // handed to the door.
    Collider& someone = *g.object("Ground").getComponent<Collider>();
    g.object("Ground").setTag("Player");
    for (const char* path : {"Wheelless/Door/DoorTrigger", "Bodiless/DoorTrigger"}) {
        auto& door = g.component<EnterCar>(path);
        door.onTriggerEnter(someone);
        EXPECT_TRUE(hud.EnterCarDoor_UI->activeSelf()) << path;
        EXPECT_FALSE(CarButtons::pressable(hud.EnterCarDoor_UI.get())) << path;
        // Calling the door directly goes round the disabled button, so the refusal has to come
        // from the door itself.
        door.EnterExitCar(true);
        EXPECT_FALSE(door.inTransition()) << path;
    }
}

// The player's own collider is passed in both ways and must change nothing: it does not show the
// button on entry, nor hide it on exit while the car is still inside.
TEST(CarStop, ShowsTheExitButtonWhileAPlayerCarIsInside) {
    CarLevel l;
    auto& stop = l.g.component<CarStop>("CarStop");
    Collider& car = *l.g.object("Car").getComponent<Collider>();
    EXPECT_FALSE(l.exit().activeSelf());
    stop.onTriggerEnter(l.playerCollider());  // on foot: not a car
    EXPECT_FALSE(l.exit().activeSelf());
    stop.onTriggerEnter(car);
    EXPECT_TRUE(l.exit().activeSelf());
    stop.onTriggerExit(l.playerCollider());
    EXPECT_TRUE(l.exit().activeSelf());
    stop.onTriggerExit(car);
    EXPECT_FALSE(l.exit().activeSelf());
}

}  // namespace
}  // namespace bc::test

namespace bc::test {
namespace {

// The zone is held from entry to exit, and a trigger without a talk zone leaves it empty. The
// ASSERT stops the test before the next line follows an empty reference.
TEST(CarInput, DrivenCarTellsTheLevelManagerWhichTalkZoneItIsIn) {
    CarLevel l("CarHunt.json");
    GameObject& car = l.g.object("Car");
    l.door->DriveMode(&car, true);
    auto& input = *car.getComponent<CarInput>();
    GameObject& zone = l.g.object("TalkZone");
    input.onTriggerEnter(*l.door->gameObject().getComponent<Collider>());  // a trigger that is no talk zone
    EXPECT_FALSE(l.gm->currentAreaOfBreak);
    input.onTriggerEnter(*zone.getComponent<Collider>());
    ASSERT_TRUE(l.gm->currentAreaOfBreak);
    EXPECT_EQ(&l.gm->currentAreaOfBreak->gameObject(), &zone);
    input.onTriggerExit(*zone.getComponent<Collider>());
    EXPECT_FALSE(l.gm->currentAreaOfBreak);
}

}  // namespace
}  // namespace bc::test
