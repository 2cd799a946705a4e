#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// The settings screen's line naming the running build: `prefix` and the version the app gave the device
// ("Version 0.1.0 (3f2c1a9e0b7d)"), into its object's Text. Where nothing named a version (tests, tools)
// the text stays as the scene has it.
class VersionLabel : public Behaviour {
    BC_COMPONENT(VersionLabel, Behaviour)
  public:
    std::string prefix = "Version ";

    void onCreate() override;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
