#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class GameManager;
class GameObject;
class Rigidbody;
class TypeRegistry;

// What the player's rocket and a vehicle's shell share: the launch trail and the blast, made when the
// rocket is made and left free in the scene so that they outlive it; the camera shake at the impact; and
// the rocket's end (collider off, body still, its visible child "rocket (1)" hidden, gone 2.1 s later).
class Rocket : public Behaviour {
    BC_COMPONENT(Rocket, Behaviour)
  public:
    AssetRef _launchingPArticleToInstantiate;  // templates
    AssetRef _BlastPArticleToInstantiate;

    // Run-time links.
    Handle<Rigidbody> _rb;
    Handle<GameObject> _launchingPArticle;
    Handle<GameObject> _BlastPArticle;
    Handle<GameManager> gm;

    static constexpr float kRemoveDelay = 2.1f;
    static constexpr int kStopLayer = 14;

    void onCreate() override;
    void onStart() override;

    // Registers the designer fields every rocket kind shares.
    template <class T, class Builder>
    static Builder& reflectShared(Builder& b) {
        return b.template field<&T::_launchingPArticleToInstantiate>("_launchingPArticleToInstantiate")
            .template field<&T::_BlastPArticleToInstantiate>("_BlastPArticleToInstantiate")
            .sceneCheck(&Rocket::hasBody);
    }

    // A rocket is flown by its body: without one it never leaves the launcher.
    static std::optional<std::string> hasBody(const Component& c);

  protected:
    // Whether the other object lies on the layer of that name (a layer the project lacks never matches).
    bool onLayer(const GameObject& other, std::string_view layer) const;
    void blastAndShake();
    void settle();
    void removeNow();
    bool done() const { return done_; }

  private:
    GameObject* copyOf(const AssetRef& asset);
    bool done_ = false;
};

}  // namespace bc
