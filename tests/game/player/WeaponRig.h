#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../GameWorld.h"
#include "game/core/AmmoSlotHolder.h"
#include "game/core/AmmoSlotObject.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponButtonManager.h"
#include "game/player/PlayerWeaponObject.h"
#include "game/player/WS_InventoryContent.h"
#include "game/player/WS_InventoryItem.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorGraphLoader.h"

namespace bc::test {

// The weapon fixture: a level manager, a HUD (switched off, so its level-start sequence leaves game time
// alone) with a weapon selection UI, and a player whose inventory is bare hands, a katana, a pistol
// (magazine 10, reserve 50, saved as "Pistol"), the flame weapon, throwing blades and grenades. The
// player's animator plays tests/fixtures/game/WeaponAnimator.json: "Free Movement" 1 s, "Holster" 0.5 s,
// "Draw" 2 s, "WEAPON_SHOOT", "WEAPON_RELOAD" 1.2 s.
class WeaponRig : public GameWorld {
  public:
    enum Slot { kHands = 0, kKatana = 1, kPistol = 2, kFlamer = 3, kBlades = 4, kGrenades = 5 };

    // Loads the rig and gives the player its graph; `started` runs the first frame too.
    explicit WeaponRig(bool started = true) {
        if (!load(fixture("WeaponRig.json"))) throw std::runtime_error("WeaponRig.json does not load");
        std::vector<LoadError> errors;
        const AnimatorGraphLoader graphs(registry, BC_FIXTURES);
        auto graph = graphs.loadFile("game/WeaponAnimator.json", errors);
        EXPECT_TRUE(errors.empty()) << describe(errors);
        component<Animator>("Player").setGraph(graph);
        if (started) frames(1);
    }

    PlayerScript& player() { return component<PlayerScript>("Player"); }
    ThirdPersonController& controller() { return component<ThirdPersonController>("Player"); }
    Animator& animator() { return component<Animator>("Player"); }
    PlayerWeaponButtonManager& ui() { return component<PlayerWeaponButtonManager>("WeaponSelection"); }
    PlayerWeaponObject& weapon(Slot s) { return *player().PlayerWeapons.at(static_cast<std::size_t>(s)); }
    GameObject& weaponObject(Slot s) { return weapon(s).gameObject(); }
    std::string currentState() { return std::string(animator().currentState(0).name); }

    // Every live copy of a template (its root named "<name>(Clone)").
    std::vector<GameObject*> copiesOf(const std::string& name) const {
        std::vector<GameObject*> out;
        for (GameObject* o : world->objects())
            if (o->name() == name + "(Clone)" && !o->destroying()) out.push_back(o);
        return out;
    }
    // The ring's slots: how many, and how many are fading.
    std::pair<std::size_t, std::size_t> ring(AmmoSlotHolder& holder) const {
        std::size_t faded = 0, live = 0;
        for (std::size_t i = 0; i < holder.AmmoSlots.size(); ++i)
            if (AmmoSlotObject* s = holder.slot(i)) {
                if (s->gameObject().destroying()) continue;
                ++live;
                if (s->StartFade) ++faded;
            }
        return {live, faded};
    }
};

}  // namespace bc::test
