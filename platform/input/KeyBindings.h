#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"

namespace bc {

class Input;
class PreferencesStore;

// The keys of one action: two keys of the keyboard or the mouse and one gamepad button (None: unused).
struct KeyBinding {
    KeyCode key = KeyCode::None;
    KeyCode alt = KeyCode::None;
    KeyCode pad = KeyCode::None;
    bool operator==(const KeyBinding&) const = default;
};

// A game's named actions and the keys the player gave them, kept in the preferences store ("Binding.<action>.
// key", ".alt", ".pad": the key's number, None as 0). The game defines its actions with their defaults, loads
// the player's choices over them, rebinds (a key given to an action leaves any other action's slot of the same
// kind) and saves. Reads an action's state from the Input by id.
class KeyBindings {
  public:
    enum class Slot : std::uint8_t { Key, Alt, Pad };

    // An action and its default keys; its id. Defining a name again gives it new defaults and the same id.
    int define(std::string_view name, KeyBinding defaults);
    int find(std::string_view name) const;  // -1 when no action has that name
    int count() const { return static_cast<int>(actions_.size()); }
    const std::string& name(int id) const;
    const KeyBinding& binding(int id) const;
    const KeyBinding& defaults(int id) const;

    // Gives `key` to one slot of an action (None empties it). Keyboard and mouse keys go in Key and Alt,
    // gamepad buttons in Pad; false (nothing changed) for a key of the wrong kind or an unknown action.
    bool rebind(int id, Slot slot, KeyCode key);
    void resetToDefaults();

    bool held(const Input& input, int id) const;
    bool pressed(const Input& input, int id) const;   // one of its keys went down this frame
    bool released(const Input& input, int id) const;  // one went up and none is held

    // The player's choices over the defaults; a number that names no key of the right kind keeps the default.
    void load(const PreferencesStore& prefs);
    bool save(PreferencesStore& prefs) const;
    static std::string prefsKey(std::string_view action, Slot slot);

  private:
    struct Action {
        std::string name;
        KeyBinding defaults;
        KeyBinding keys;
    };
    static bool fits(Slot slot, KeyCode key);
    static KeyCode& at(KeyBinding& b, Slot slot);
    static KeyCode of(const KeyBinding& b, Slot slot);

    std::vector<Action> actions_;
};

}  // namespace bc
