#pragma once
#include "platform/PlatformTypes.h"
#include "platform/device/Log.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc::fuzz {

// The registry the targets check against: the platform's components, the log kept quiet.
inline TypeRegistry platformTypes() {
    (void)Log::init("off");
    TypeRegistry r;
    registerPlatformTypes(r);
    return r;
}

}  // namespace bc::fuzz
