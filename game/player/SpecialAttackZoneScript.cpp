#include "game/player/SpecialAttackZoneScript.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace bc {

void SpecialAttackZoneScript::reflect(TypeRegistry& r) {
    r.enumeration<SpecialAttackZoneScript::InteractionType>("SpecialAttackZoneScript.InteractionType",
                                                            {{"None", 0}, {"allowPick", 1}});
    r.add<SpecialAttackZoneScript>()
        .field<&SpecialAttackZoneScript::currentTarget>("currentTarget")
        .field<&SpecialAttackZoneScript::currentTarget_Dynamic>("currentTarget_Dynamic")
        .field<&SpecialAttackZoneScript::interactionType>("interactionType");
}

}  // namespace bc
