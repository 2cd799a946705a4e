#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class Input;
class TypeRegistry;

// A plain mover on the input axes: "Horizontal" turns it about its vertical axis, "Vertical" moves it
// along its own forward.
class Player : public Behaviour {
    BC_COMPONENT(Player, Behaviour)
  public:
    float movementSpeed = 10.f;  // units per second
    float turningSpeed = 60.f;   // degrees per second

    void onUpdate() override;

    static void reflect(TypeRegistry& r);

  private:
    // Axis names looked up once per input service; a copy finds its own.
    struct Axes {
        const Input* input = nullptr;
        int horizontal = -1;
        int vertical = -1;
    };
    FreshOnCopy<Axes> axes_;
};

}  // namespace bc
