#pragma once
#include <string>

#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "game/vehicles/CarDoorButton.h"
#include "game/vehicles/EnterCar.h"
#include "platform/physics/Collider.h"
#include "tests/game/GameWorld.h"

namespace bc::test {

// The car yard of the scenarios (a locked car, a car stop 57 m ahead) or the hunt (an unlocked car), loaded
// and past the level's start, with the parts the car tests reach.
struct CarLevel {
    GameWorld g;
    EnterCar* door = nullptr;
    GameManager* gm = nullptr;
    UIController* hud = nullptr;

    explicit CarLevel(const char* scene = "CarYard.json") {
        if (!g.load(std::string(BC_FIXTURES) + "/scenarios/" + scene)) return;
        g.seconds(0.5);
        door = &g.component<EnterCar>("Car/Door/DoorTrigger");
        gm = &g.component<GameManager>("GameManager");
        hud = &g.component<UIController>("UIController");
    }
    GameObject& enter() { return *hud->EnterCarDoor_UI; }
    GameObject& exit() { return *hud->ExitCarDoor_UI; }
    GameObject& pick() { return *hud->LockPick_UI; }
    CarDoorButton& button(GameObject& b) { return *b.getComponent<CarDoorButton>(); }
    Collider& playerCollider() { return *g.object("Player").getComponent<Collider>(); }
    // The player stepping into the door trigger (as the physics reports it).
    void stepIn() { door->onTriggerEnter(playerCollider()); }
};

}  // namespace bc::test
