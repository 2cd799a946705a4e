/*
 * Checks when a weapon's ammo counts pass between PlayerWeaponObject and the stored preferences.
 * The table fills the fields and the store while the pistol is still hidden, then shows it and
 * compares both sides; the order matters, because the counts are read at that first showing. The
 * WeaponStore tests look at the other direction, where a changed count is written back.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "WeaponRig.h"

using namespace bc;
using namespace bc::test;

namespace {

// The pistol (magazine 10) is hidden at load, so it is created when it is first shown: the counts it
// finds in the store then are what it loads.
struct Saved {
    // An empty optional means the key is absent, which is not the same as a stored 0.
    std::optional<int> total, current;
};
struct Case {
    const char* name;
    std::string id;
    bool active;
    bool reset;
    Saved before;  // under "TotalAmmo_" / "CurrentAmmo_" + id
    int totalAfter, currentAfter;
    Saved after;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of its
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class WeaponPersistence : public ::testing::TestWithParam<Case> {};

TEST_P(WeaponPersistence, CountsAreLoadedOrResetWhenTheWeaponIsCreated) {
    const Case& c = GetParam();
    WeaponRig rig;
    PlayerWeaponObject& pistol = rig.weapon(WeaponRig::kPistol);
    pistol.PlayerPref_ID = c.id;
    pistol.isPlayerPrefActive = c.active;
    pistol.ResetPlayerPref = c.reset;
    // 33 and 4 differ from the stored 30 and 7 and from the defaults 50 and 10, so the result
    // shows which source was used.
    pistol.RW_TotalAmmo = 33;  // the scene's values
    pistol.RW_CurrentAmmo = 4;
    const std::string total = "TotalAmmo_" + c.id, current = "CurrentAmmo_" + c.id;
    if (c.before.total) rig.prefs->setInt(total, *c.before.total);
    if (c.before.current) rig.prefs->setInt(current, *c.before.current);

    rig.weaponObject(WeaponRig::kPistol).setActive(true);
    EXPECT_EQ(pistol.RW_TotalAmmo, c.totalAfter);
    EXPECT_EQ(pistol.RW_CurrentAmmo, c.currentAfter);
    EXPECT_EQ(pistol.ResetPlayerPref, c.reset && c.id == "Null");  // cleared once it has been done
    // Asks hasKey first, since getInt alone could not tell an absent key from a value. This is how
    // the absent-keys case proves that reading 50 and 10 does not also write them.
    auto read = [&](const std::string& key) {
        return rig.prefs->hasKey(key) ? std::optional<int>(rig.prefs->getInt(key)) : std::nullopt;
    };
    EXPECT_EQ(read(total), c.after.total);
    EXPECT_EQ(read(current), c.after.current);
}

// In the Null rows the store is filled under TotalAmmo_Null and CurrentAmmo_Null, so 30 and 7 are
// there to be read and must still be left alone.
INSTANTIATE_TEST_SUITE_P(
    Table, WeaponPersistence,
    ::testing::Values(Case{"loads what is stored", "Pistol", true, false, {30, 7}, 30, 7, {30, 7}},
                      Case{"absent keys read 50 and a full magazine", "Pistol", true, false, {}, 50, 10, {}},
                      Case{"not active: the scene's values", "Pistol", false, false, {30, 7}, 33, 4, {30, 7}},
                      Case{"reset stores the defaults, keeps the scene's values",
                           "Pistol",
                           true,
                           true,
                           {30, 7},
                           33,
                           4,
                           {50, 10}},
                      Case{"Null loads nothing", "Null", true, false, {30, 7}, 33, 4, {30, 7}},
                      Case{"Null resets nothing", "Null", true, true, {30, 7}, 33, 4, {30, 7}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(WeaponStore, ANullIdStillStoresUnderKeysEndingInNullWhenActive) {
    WeaponRig rig;
    PlayerWeaponObject& pistol = rig.weapon(WeaponRig::kPistol);
    pistol.PlayerPref_ID = "Null";
    rig.weaponObject(WeaponRig::kPistol).setActive(true);
    pistol.RW_TotalAmmo = 12;
    pistol.UpdateTotalAmmoCount();
    // The fallback of -1 keeps a missing key from passing for a count.
    EXPECT_EQ(rig.prefs->getInt("TotalAmmo_Null", -1), 12);
    EXPECT_EQ(rig.prefs->getInt("CurrentAmmo_Null", -1), pistol.RW_CurrentAmmo);
    rig.player().CurrentEquippedWeapon = WeaponRig::kPistol;
    rig.player().W_ShootProjectile();
    EXPECT_EQ(rig.prefs->getInt("CurrentAmmo_Null", -1), pistol.RW_CurrentAmmo);
}

TEST(WeaponStore, WithoutASelectionUiTheReserveIsNeitherShownNorStored) {
    WeaponRig rig;
    PlayerWeaponObject& pistol = rig.weapon(WeaponRig::kPistol);
    // Removed before the pistol is first shown, so the weapon is created with no selection UI in
    // the world.
    rig.world->destroyImmediate(rig.object("WeaponSelection"));
    rig.weaponObject(WeaponRig::kPistol).setActive(true);
    pistol.RW_TotalAmmo = 12;
    pistol.UpdateTotalAmmoCount();
    EXPECT_FALSE(rig.prefs->hasKey("TotalAmmo_Pistol"));
    EXPECT_FALSE(rig.prefs->hasKey("CurrentAmmo_Pistol"));
}

}  // namespace
