/*
 * Keeps a table of named actions, each with default keys and current keys in three slots, and
 * answers whether an action is held, pressed or released by asking Input about all three. An
 * action's id is its index in the table. Actions must be defined before load, which visits only
 * those already there, and defining one again puts its keys back to the defaults.
 */
#include "platform/input/KeyBindings.h"

#include "platform/input/Input.h"
#include "platform/prefs/PreferencesStore.h"

namespace bc {

namespace {

constexpr KeyBindings::Slot kSlots[] = {KeyBindings::Slot::Key, KeyBindings::Slot::Alt, KeyBindings::Slot::Pad};

// Gives binding and defaults something lasting to refer to when the id is out of range.
const KeyBinding& unbound() {
    static const KeyBinding none;
    return none;
}

}  // namespace

int KeyBindings::define(std::string_view name, KeyBinding defaults) {
    const int found = find(name);
    if (found >= 0) {
        actions_[static_cast<std::size_t>(found)].defaults = defaults;
        actions_[static_cast<std::size_t>(found)].keys = defaults;
        return found;
    }
    actions_.push_back({std::string(name), defaults, defaults});
    return count() - 1;
}

int KeyBindings::find(std::string_view name) const {
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& KeyBindings::name(int id) const {
    static const std::string none;
    return id >= 0 && id < count() ? actions_[static_cast<std::size_t>(id)].name : none;
}

const KeyBinding& KeyBindings::binding(int id) const {
    return id >= 0 && id < count() ? actions_[static_cast<std::size_t>(id)].keys : unbound();
}

const KeyBinding& KeyBindings::defaults(int id) const {
    return id >= 0 && id < count() ? actions_[static_cast<std::size_t>(id)].defaults : unbound();
}

// None fits every slot, as it empties it. The range check matters because load casts a stored
// integer straight to KeyCode. A gamepad button fits only the pad slot, and other keys only the
// other two.
bool KeyBindings::fits(Slot slot, KeyCode key) {
    if (key == KeyCode::None) return true;
    if (static_cast<int>(key) <= 0 || static_cast<int>(key) >= kKeyCodeCount) return false;
    return (slot == Slot::Pad) == isGamepadButton(key);
}

KeyCode& KeyBindings::at(KeyBinding& b, Slot slot) {
    return slot == Slot::Key ? b.key : slot == Slot::Alt ? b.alt : b.pad;
}

KeyCode KeyBindings::of(const KeyBinding& b, Slot slot) {
    return slot == Slot::Key ? b.key : slot == Slot::Alt ? b.alt : b.pad;
}

bool KeyBindings::rebind(int id, Slot slot, KeyCode key) {
    if (id < 0 || id >= count() || !fits(slot, key)) return false;
    // A key serves one slot at a time, so it is first taken from every action, this one included.
    // If action 0 holds a key and action 1 is bound to it, action 0's slot becomes None. Clearing
    // after the assignment would wipe the new binding too.
    if (key != KeyCode::None)
        for (Action& other : actions_)
            for (Slot s : kSlots)
                if (at(other.keys, s) == key) at(other.keys, s) = KeyCode::None;
    at(actions_[static_cast<std::size_t>(id)].keys, slot) = key;
    return true;
}

void KeyBindings::resetToDefaults() {
    for (Action& a : actions_)
        a.keys = a.defaults;
}

bool KeyBindings::held(const Input& input, int id) const {
    const KeyBinding& b = binding(id);
    return input.getKey(b.key) || input.getKey(b.alt) || input.getKey(b.pad);
}

bool KeyBindings::pressed(const Input& input, int id) const {
    const KeyBinding& b = binding(id);
    return input.getKeyDown(b.key) || input.getKeyDown(b.alt) || input.getKeyDown(b.pad);
}

bool KeyBindings::released(const Input& input, int id) const {
    const KeyBinding& b = binding(id);
    // Letting go of one key while another slot's key is still down is no release; it counts when
    // the last one goes up.
    return (input.getKeyUp(b.key) || input.getKeyUp(b.alt) || input.getKeyUp(b.pad)) && !held(input, id);
}

// For action "jump" and the pad slot this gives "Binding.jump.pad". Renaming an action leaves its
// stored keys unread.
std::string KeyBindings::prefsKey(std::string_view action, Slot slot) {
    const char* part = slot == Slot::Key ? ".key" : slot == Slot::Alt ? ".alt" : ".pad";
    return "Binding." + std::string(action) + part;
}

void KeyBindings::load(const PreferencesStore& prefs) {
    for (Action& a : actions_)
        for (Slot s : kSlots) {
            const std::string k = prefsKey(a.name, s);
            // A missing or unfitting entry leaves the slot's current key in place.
            if (!prefs.hasKey(k)) continue;
            const auto key = static_cast<KeyCode>(prefs.getInt(k, 0));
            if (fits(s, key)) at(a.keys, s) = key;
        }
}

bool KeyBindings::save(PreferencesStore& prefs) const {
    bool ok = true;
    for (const Action& a : actions_)
        for (Slot s : kSlots)
            ok = prefs.setInt(prefsKey(a.name, s), static_cast<int>(of(a.keys, s))) && ok;
    return ok;
}

}  // namespace bc
