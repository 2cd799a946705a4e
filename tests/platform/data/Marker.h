#pragma once
#include "platform/scene/Component.h"

namespace bc::test {

// A data component (no behaviour): what "enabled" does not apply to.
class Marker : public Component {
    BC_COMPONENT(Marker, Component)
  public:
    int value = 0;
};

}  // namespace bc::test
