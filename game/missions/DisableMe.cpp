/*
 * Starts one timed routine per enable, which ends by removing or switching off its own object.
 */
#include "game/missions/DisableMe.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void DisableMe::reflect(TypeRegistry& r) {
    r.add<DisableMe>()
        .field<&DisableMe::destroy>("destroy")
        .field<&DisableMe::time>("time")
        .op<&DisableMe::DisableAfter>("DisableAfter");
}

void DisableMe::onEnable() {
    startRoutine("DisableAfter", DisableAfter());
}

Routine DisableMe::DisableAfter() {
    co_await wait::seconds(time);
    // `destroy` is read after the wait, so a change made meanwhile still counts, unlike one to
    // `time`.
    if (destroy)
        world().destroy(gameObject());
    else
        gameObject().setActive(false);
}

}  // namespace bc
