#pragma once
#include <string_view>

namespace bc {

class PreferencesStore;

// Every key the game keeps between runs, and the one rule that writes progress: the level unlocked
// after a win. Booleans are stored as ints (1 true, 0 false).
class SavedKeys {
  public:
    static constexpr std::string_view kLevelsUnlocked = "LevelsUnlocked";
    static constexpr std::string_view kGraphics = "Graphics";
    static constexpr std::string_view kCashEarned = "CashEarned";
    static constexpr std::string_view kTotalAmmoPrefix = "TotalAmmo_";
    static constexpr std::string_view kCurrentAmmoPrefix = "CurrentAmmo_";
    static constexpr std::string_view kIsShowRateUs = "isShowRateUs";
    static constexpr std::string_view kPlayedLevelsCount = "PlayedLevelsCount";
    static constexpr std::string_view kSetConsent = "setConsent";
    static constexpr std::string_view kScreenshot = "Screenshot";
    // The menu's volume settings, floats 0 to 1.
    static constexpr std::string_view kSoundVolume = "SoundVolume";
    static constexpr std::string_view kMusicVolume = "MusicVolume";

    static constexpr int kLastLevel = 10;

    // The caller's default when the key is absent, else true exactly when the stored int is 1.
    static bool readBool(const PreferencesStore& prefs, std::string_view key, bool fallback);
    static void writeBool(PreferencesStore& prefs, std::string_view key, bool value);

    // After winning the level at `buildIndex`: stores buildIndex + 1 when the stored value (0 when absent)
    // is at most buildIndex and buildIndex is at most 9. Values out of range are compared as they are.
    // True when it stored.
    static bool unlockAfterWin(PreferencesStore& prefs, int buildIndex);
};

}  // namespace bc
