#pragma once
#include "platform/scene/Component.h"

namespace bc {

class TypeRegistry;

// The fist settings of an enemy character, read by its controller: how close it stands to punch, and the
// speed value it both runs at while hunting and waits between blows.
class HandToHandCombat final : public Component {
    BC_COMPONENT(HandToHandCombat, Component)
  public:
    float Hand2Hand_AttackRange = 0.f;
    float Hand2Hand_Attack_Speed = 3.f;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
