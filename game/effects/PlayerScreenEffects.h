#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class Camera;
class ThirdPersonController;
class TypeRegistry;

// The player camera's warnings over its picture: while the player's health is low the screen's edges
// pulse red (the "Damage" material), and while smoke blinds the player the picture blurs (the "Blur"
// material). Each is drawn by a camera of its own under this one that draws nothing but grades the
// finished picture, switched on only while its look shows, so the camera's own image effect (the clay
// look) is left to it.
class PlayerScreenEffects : public Behaviour {
    BC_COMPONENT(PlayerScreenEffects, Behaviour)
  public:
    Handle<ThirdPersonController> player;
    float lowHealth = 0.3f;    // the share of the player's health under which the edges pulse
    float pulseRate = 1.4f;    // pulses a second
    float blurRadius = 6.f;    // pixels, at full blindness
    float blurFadeIn = 0.25f;  // seconds to go fully blurred
    float blurFadeOut = 1.f;   // seconds to see clearly again

    // Blinds the player for at least `seconds` more (what smoke the player stands in calls each frame).
    void blind(float seconds);
    bool blinded() const;
    // The looks' current strength, 0-1.
    float damageIntensity() const { return damage_; }
    float blurAmount() const { return blur_; }

    void onStart() override;
    void onLateUpdate() override;
    void onDisable() override;

    static void reflect(TypeRegistry& r);

  private:
    Camera* view(const char* name, const char* material, float depthStep);
    void show(Camera* view, bool on);
    void updateDamage();
    void updateBlur(float dt);

    struct Links {  // run-time: a copy makes its own
        Camera* damage = nullptr;
        Camera* blur = nullptr;
        int damageIntensity = -1, blurRadius = -1, blurAmount = -1;
        Links() = default;
        Links(const Links&) {}
        Links& operator=(const Links&) { return *this; }
    };
    Links links_;
    double blindUntil_ = -1.0;
    float damage_ = 0.f;
    float blur_ = 0.f;
};

}  // namespace bc
