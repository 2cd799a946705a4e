/*
 * Switches a light and its bulb's glow together as objects tagged "Player" cross the trigger. No
 * state is kept here: `lit` reads the light's own enabled flag.
 */
#include "game/effects/streetLight.h"

#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace bc {

void streetLight::reflect(TypeRegistry& r) {
    r.add<streetLight>().field<&streetLight::bulb>("bulb").field<&streetLight::bulbGlow>("bulbGlow");
}

bool streetLight::lit() const {
    const Light* light = gameObject().getComponent<Light>();
    return light && light->enabled();
}

void streetLight::setLit(bool on) {
    // The two parts are independent: without a light on the object the bulb still glows, yet `lit`
    // gives false.
    if (Light* light = gameObject().getComponent<Light>()) light->setEnabled(on);
    if (MeshRenderer* m = bulb.get()) m->emission = on ? bulbGlow : 0.f;
}

void streetLight::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Player")) setLit(true);
}

void streetLight::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("Player")) setLit(false);
}

}  // namespace bc
