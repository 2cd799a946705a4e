#pragma once
#include "platform/scene/Behaviour.h"

namespace bc::test {

// A behaviour with one flag and two operations: the usual target of a designer action.
class Door : public Behaviour {
    BC_COMPONENT(Door, Behaviour)
  public:
    void Open() { open = true; }
    void SetOpen(bool on) { open = on; }

    bool open = false;
};

}  // namespace bc::test
