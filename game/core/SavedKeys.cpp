/*
 * Turns booleans and level wins into ints in the caller's preferences store, keeping no state of
 * its own.
 */
#include "game/core/SavedKeys.h"

#include "platform/prefs/PreferencesStore.h"

namespace bc {

bool SavedKeys::readBool(const PreferencesStore& prefs, std::string_view key, bool fallback) {
    if (!prefs.hasKey(key)) return fallback;
    return prefs.getInt(key, 0) == 1;
}

void SavedKeys::writeBool(PreferencesStore& prefs, std::string_view key, bool value) {
    prefs.setInt(key, value ? 1 : 0);
}

bool SavedKeys::unlockAfterWin(PreferencesStore& prefs, int buildIndex) {
    const int unlocked = prefs.getInt(kLevelsUnlocked, 0);
    // Winning level 3 with 3 stored writes 4; replaying level 2 then finds 4 and writes nothing.
    if (unlocked > buildIndex || buildIndex > kLastLevel - 1) return false;
    prefs.setInt(kLevelsUnlocked, buildIndex + 1);
    return true;
}

}  // namespace bc
