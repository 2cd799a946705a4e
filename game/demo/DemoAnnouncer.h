#pragma once
#include <string>

#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// Says its message every few seconds of game time, and keeps the count in the saved settings as
// "DemoAnnouncements". A routine that starts itself again as its last step.
class DemoAnnouncer : public Behaviour {
    BC_COMPONENT(DemoAnnouncer, Behaviour)
  public:
    std::string message = "tick";
    float every = 1.f;
    int count = 0;

    void onStart() override;
    Routine Announce();
    void Quiet();
    // A new message, said every `seconds` from the next announcement on.
    void Retune(std::string text, float seconds);

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
