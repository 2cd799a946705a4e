#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "packages/vehicle/CarController.h"
#include "packages/vehicle/CarInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc::test {

// A flat 5 km ground and one car on it, as the car templates build it: a 1200 kg body, a box for the body
// and cabin, four wheels hung 0.55 m up at a 2.6 m wheelbase, front ones steering, rear ones driven. The
// driver's pedals are set by the test (the input reads no devices).
struct CarRig {
    static constexpr float kWheelbase = 2.6f;

    World world;
    PhysicsWorld physics{world, nullptr};
    GameObject* ground = nullptr;
    GameObject* car = nullptr;
    CarController* controller = nullptr;
    CarInput* input = nullptr;
    Rigidbody* body = nullptr;

    explicit CarRig(glm::vec3 at = glm::vec3(0.f, 0.05f, 0.f)) {
        ground = &world.createObject("Ground");
        ground->transform().setPosition({0.f, -0.5f, 0.f});
        ground->addComponent<BoxCollider>().size = {5000.f, 1.f, 5000.f};
        car = &makeCar(world, "Car", at);
        controller = car->getComponent<CarController>();
        input = car->getComponent<CarInput>();
        body = car->getComponent<Rigidbody>();
    }

    static GameObject& makeCar(World& w, const char* name, glm::vec3 at) {
        GameObject& c = w.createObject(name);
        c.transform().setPosition(at);
        Rigidbody& rb = c.addComponent<Rigidbody>();
        rb.mass = 1200.f;
        rb.angularDrag = 0.5f;
        BoxCollider& box = c.addComponent<BoxCollider>();
        box.size = {1.8f, 0.9f, 4.2f};
        box.center = {0.f, 0.85f, 0.f};
        c.addComponent<CarInput>().readDevices = false;
        CarController& cc = c.addComponent<CarController>();
        const float half = kWheelbase / 2.f;
        const glm::vec3 hangs[] = {
            {-0.8f, 0.55f, half}, {0.8f, 0.55f, half}, {-0.8f, 0.55f, -half}, {0.8f, 0.55f, -half}};
        for (int i = 0; i < 4; ++i) {
            GameObject& wheel = w.createObject("Wheel");
            wheel.transform().setParent(&c.transform(), false);
            wheel.transform().setLocalPosition(hangs[i]);
            cc.wheels.push_back({Handle<GameObject>(&wheel), i < 2, i >= 2});
        }
        return c;
    }

    void pedals(float throttle, float brake, float steer, bool handbrake = false) {
        input->throttle = throttle;
        input->brake = brake;
        input->steer = steer;
        input->handbrake = handbrake;
    }
    float kmh() const { return controller->speed() * 3.6f; }
};

}  // namespace bc::test
