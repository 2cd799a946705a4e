#pragma once
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class GameObject;
class MeshRenderer;
class TypeRegistry;

// What a fight looks like, on the level: the game's shots and hits ask the level's one (find) for their
// effects. A shot: the muzzle's flash and a tracer from the muzzle to what the shot's line meets first
// (within `range`); a wall there throws sparks and dust. A body struck: blood where the weapon draws it, and
// the one struck flashes (HitFlash). Effects are templates with particle systems, made where they happen and
// gone when their particles are; the tracers are a few thin unlit boxes of its own, used in turn, that fade
// out. It only shows: what a shot or a hit does is the weapons' own business.
class CombatFeedback final : public Behaviour {
    BC_COMPONENT(CombatFeedback, Behaviour)
  public:
    static constexpr int kTracers = 6;

    AssetRef muzzleFlash;  // templates with a particle system
    AssetRef sparks;
    AssetRef dust;
    AssetRef blood;
    Color tracerColor{1.f, 0.88f, 0.55f, 0.9f};
    float tracerWidth = 0.04f;
    float tracerTime = 0.07f;  // seconds on screen
    float range = 60.f;
    float hitFlashTime = 0.15f;

    // The level's, or null (then nothing shows).
    static CombatFeedback* find();

    // A shot from `muzzle` along `direction` by `shooter` (the line passes its own layer); the flash is left
    // out for a weapon that makes its own.
    void ShotFired(const glm::vec3& muzzle, const glm::vec3& direction, const GameObject* shooter,
                   bool drawFlash = true);
    // A shot that met a wall (or crate, or car) at `point`, whose surface faces `normal`.
    void SurfaceHit(const glm::vec3& point, const glm::vec3& normal);
    // A character struck by the player's weapon; `bleeds` as the weapon says.
    void BodyHit(GameObject& victim, bool bleeds);

    // For the checks: how many of each were started, and the tracer drawn last.
    struct Counts {
        int shots = 0, surfaceHits = 0, bodyHits = 0, bloods = 0;
    };
    const Counts& counts() const { return live_.counts; }
    // The tracer drawn last: a box from the muzzle (its local -Z end) to what the shot met (+Z end).
    const MeshRenderer* lastTracer() const;

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    static void reflect(TypeRegistry& r);

  private:
    struct Cache {
        std::string path;
        Handle<GameObject> made;
        bool tried = false;
    };
    struct Live {
        std::array<Handle<MeshRenderer>, kTracers> tracers;
        std::array<float, kTracers> tracerLeft{};
        int nextTracer = 0;
        int lastTracer = -1;
        Cache flash, sparks, dust, blood;
        Counts counts;
    };
    void makeTracers();
    void tracer(const glm::vec3& from, const glm::vec3& to);
    void place(const AssetRef& asset, Cache& cache, const glm::vec3& at, const glm::vec3& facing);
    const GameObject* templateOf(const AssetRef& asset, Cache& cache) const;

    FreshOnCopy<Live> live_;
};

}  // namespace bc
