/*
 * Holds the steps of a rocket's life: onCreate makes hidden copies of the blast and launch
 * particles, onStart shows the launch one, and the remaining methods set off the blast and take
 * the rocket away. onCreate has to run first, as it fills the handles the others use. settle and
 * removeNow share done_, so whichever comes first decides how the rocket ends.
 */
#include "game/enemies/Rocket.h"

#include "game/core/GameManager.h"
#include "game/effects/CameraShaker.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

CameraShaker* shakerOf(GameManager* gm) {
    GameObject* cam = gm ? gm->player_Cam.get() : nullptr;
    return cam ? cam->getComponent<CameraShaker>() : nullptr;
}

}  // namespace

std::optional<std::string> Rocket::hasBody(const Component& c) {
    if (c.gameObject().getComponent<Rigidbody>()) return std::nullopt;
    return "a rocket with no Rigidbody: it cannot fly";
}

void Rocket::onCreate() {
    if (GameManager* manager = GameManager::find(world())) gm = Handle<GameManager>(manager);
    _rb = Handle<Rigidbody>(gameObject().getComponent<Rigidbody>());
    // The shake waits for the impact: until then the camera follows the player undisturbed.
    if (CameraShaker* shaker = shakerOf(gm.get())) shaker->setEnabled(false);
    _BlastPArticle = Handle<GameObject>(copyOf(_BlastPArticleToInstantiate));
    _launchingPArticle = Handle<GameObject>(copyOf(_launchingPArticleToInstantiate));
}

void Rocket::onStart() {
    if (GameObject* trail = _launchingPArticle.get()) trail->setActive(true);
}

GameObject* Rocket::copyOf(const AssetRef& asset) {
    if (asset.empty()) return nullptr;
    SceneLoader* loader = world().service<SceneLoader>();
    const GameObject* t = loader ? loader->loadTemplate(asset.path) : nullptr;
    if (!t) return nullptr;
    GameObject& made = world().instantiate(*t, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f));
    made.setActive(false);
    return &made;
}

// An unknown layer name gives a negative id and matches nothing.
bool Rocket::onLayer(const GameObject& other, std::string_view layer) const {
    const int id = world().layerId(layer);
    return id >= 0 && other.layer() == id;
}

void Rocket::blastAndShake() {
    if (GameObject* blast = _BlastPArticle.get()) {
        // Freed from any parent so that it can outlast the rocket, then moved, because the copy
        // was made where the rocket was created.
        blast->transform().setParent(nullptr);
        blast->transform().setPosition(transform().position());
        blast->setActive(true);
    }
    if (CameraShaker* shaker = shakerOf(gm.get())) {
        // Undoes the switch-off in onCreate before the shake is asked for.
        shaker->setEnabled(true);
        shaker->ShakeCam();
    }
}

// Takes the rocket out of play at once but keeps the object for kRemoveDelay: no collisions
// through its box, no physics motion, no visible body.
void Rocket::settle() {
    if (done_) return;
    done_ = true;
    if (BoxCollider* box = gameObject().getComponent<BoxCollider>()) box->setEnabled(false);
    if (Rigidbody* rb = _rb.get()) rb->isKinematic = true;
    if (Transform* body = transform().find("rocket (1)"))
        if (MeshRenderer* mesh = body->gameObject().getComponent<MeshRenderer>()) mesh->setEnabled(false);
    world().destroy(gameObject(), kRemoveDelay);
}

// Needs none of settle's hiding, since no delay is asked for.
void Rocket::removeNow() {
    if (done_) return;
    done_ = true;
    world().destroy(gameObject());
}

}  // namespace bc
