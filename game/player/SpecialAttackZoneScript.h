#pragma once
#include <string>
#include <vector>

#include "game/core/TagList.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class Button;
class GameObject;
class TypeRegistry;

// The player's interaction zone (a trigger volume on the player): the enemy that can be taken down, which
// makes the special-attack button live, and the crate within reach ("D_" in its name), which shows the
// action button while the player's hands are free and the player stands.
class SpecialAttackZoneScript : public Behaviour {
    BC_COMPONENT(SpecialAttackZoneScript, Behaviour)
  public:
    enum class InteractionType { None = 0, allowPick = 1 };

    // Crates are told by this in their object's name.
    static constexpr const char* kCrateMark = "D_";

    std::vector<std::string> targetTags;
    Handle<Button> Special_button;
    Handle<Button> Action_button;
    Handle<GameObject> currentTarget;
    Handle<GameObject> currentTarget_Dynamic;
    Handle<GameObject> Player_parent;
    InteractionType interactionType = InteractionType::None;

    void onEnable() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static bool isCrate(const GameObject& o);

    static void reflect(TypeRegistry& r);

  private:
    // The player's hands hold a crate; false without a player.
    bool carrying() const;
    bool crouching() const;
    void setSpecialLive(bool on);
    void showAction(bool on);

    TagList targets_;
};

}  // namespace bc
