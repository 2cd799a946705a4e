#pragma once
#include <string>
#include <string_view>

#include "platform/data/ReferenceSink.h"

namespace bc {

class GameObject;
class World;

// References settled against a running world, for tools that set one field at a time: a path names an
// object by the names from the top of the hierarchy ("Canvas/Panel", inactive objects included); ids
// belong to files and mean nothing here. Internal to the data layer.
class WorldReferences final : public ReferenceSink {
  public:
    // Without a world every reference fails (a component on no object yet).
    explicit WorldReferences(World* world) : world_(world) {}

    bool reference(std::string_view ref, HandleBase& slot, const ComponentType* component,
                   bool storeComponent, const std::string& path, std::string& error) override;
    bool asset(std::string_view assetPath, std::string_view kind, std::string& error) override;
    const ComponentType* componentType(std::string_view name) override;

    GameObject* find(std::string_view path) const;
    // The path `find` takes back to the same object.
    static std::string pathOf(const GameObject& object);

  private:
    World* world_;
};

}  // namespace bc
