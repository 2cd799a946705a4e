/*
 * Scales a floating bar by the share of health left and turns it to the camera. Start-up climbs
 * two parents to find the character's HealthManager and takes its current health as the full
 * width; each physics step then copies the health and redraws. Without a HealthManager the bar
 * stays as it is.
 */
#include "game/enemies/EnemyHealthBarScript.h"

#include <algorithm>

#include "game/enemies/HealthManager.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void EnemyHealthBarScript::reflect(TypeRegistry& r) {
    r.add<EnemyHealthBarScript>()
        .field<&EnemyHealthBarScript::mainCam>("mainCam")
        .field<&EnemyHealthBarScript::maxHealth>("maxHealth")
        .field<&EnemyHealthBarScript::health>("health")
        .field<&EnemyHealthBarScript::myTransform>("myTransform")
        .field<&EnemyHealthBarScript::hm>("hm")
        .field<&EnemyHealthBarScript::guu>("guu");
}

void EnemyHealthBarScript::onStart() {
    myTransform = &transform();
    // The bar hangs under the health-bar root, which hangs under the character.
    const Transform* root = transform().parent();
    const Transform* character = root ? root->parent() : nullptr;
    hm = character ? character->gameObject().getComponent<HealthManager>() : nullptr;
    if (const HealthManager* h = hm.get()) maxHealth = health = h->health;
    mainCam = world().findWithTag("MainCamera");
}

void EnemyHealthBarScript::onPhysicsStep() {
    const HealthManager* h = hm.get();
    if (!h) return;
    // Tests the value copied in the previous step, so an empty bar is drawn once before it goes.
    // It also keeps a starting health of 0 from reaching the division below.
    if (health <= 0) {
        world().destroy(gameObject());
        return;
    }
    // Starting from 80, a health of 60 gives a width of 0.75.
    health = h->health;
    // Held at 0 for the last step: a negative width would draw the bar mirrored.
    guu = glm::vec3(std::max(0.f, static_cast<float>(health) / static_cast<float>(maxHealth)), 1.f, 1.f);
    Transform& bar = myTransform ? *myTransform : transform();
    bar.setLocalScale(guu);
    if (const GameObject* cam = mainCam.get()) bar.lookAt(cam->transform().position());
}

}  // namespace bc
