#pragma once
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class Image;
class TypeRegistry;

// The HUD's answer to a hit on the player (the character controller's `onDamaged` runs Flash): the screen's
// red edges show at `peakAlpha` and fade out over `fadeTime` seconds of real time, so a hit during a slow
// motion still reads. A hit while it fades shows it full again.
class DamageIndicator final : public Behaviour {
    BC_COMPONENT(DamageIndicator, Behaviour)
  public:
    std::vector<Handle<Image>> edges;
    float peakAlpha = 0.55f;
    float fadeTime = 0.7f;

    void Flash();
    float alpha() const { return alpha_; }

    void onEnable() override;
    void onUpdate() override;
    static void reflect(TypeRegistry& r);

  private:
    void apply();
    float alpha_ = 0.f;
};

}  // namespace bc
