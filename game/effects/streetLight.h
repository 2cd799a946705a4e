#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class MeshRenderer;
class TypeRegistry;

// A street lamp that lights up while the player is near: the player coming into its trigger volume
// switches on the light on the same object (and makes its `bulb` glow); leaving it switches both off.
// Nobody else changes it.
class streetLight : public Behaviour {
    BC_COMPONENT(streetLight, Behaviour)
  public:
    Handle<MeshRenderer> bulb;  // none: a light alone
    float bulbGlow = 1.f;       // the bulb's emission while lit

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    bool lit() const;

    static void reflect(TypeRegistry& r);

  private:
    void setLit(bool on);
};

}  // namespace bc
