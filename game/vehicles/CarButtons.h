#pragma once

namespace bc {

class GameObject;

// The door buttons as the car's pieces reach them: shown or hidden, pressable or not, and the door trigger
// a button acts on. A missing button does nothing.
struct CarButtons {
    static void show(GameObject* button, bool shown);
    static void setPressable(GameObject* button, bool pressable);
    static bool pressable(const GameObject* button);
    // Points the button's CarDoorButton at a door trigger (null clears it).
    static void pointAt(GameObject* button, GameObject* doorTrigger);
};

}  // namespace bc
