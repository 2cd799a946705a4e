#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/Handle.h"

namespace bc {

struct ComponentType;

// Where a value reader sends what it cannot settle by itself: references to objects ({"ref": ...}), asset
// paths and component type names. A scene file settles references once the whole file is read; a tool
// setting one field settles them against the live world at once.
class ReferenceSink {
  public:
    virtual ~ReferenceSink() = default;

    // `slot` gets the target object, or its first component of `component` when `storeComponent`. With a
    // `component`, the target must carry one. False, with the reason in `error`, when that fails at once.
    virtual bool reference(std::string_view ref, HandleBase& slot, const ComponentType* component,
                           bool storeComponent, const std::string& path, std::string& error) = 0;
    virtual bool asset(std::string_view assetPath, std::string_view kind, std::string& error) = 0;
    virtual const ComponentType* componentType(std::string_view name) = 0;
};

}  // namespace bc
