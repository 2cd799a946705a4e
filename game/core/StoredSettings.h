#pragma once

namespace bc {

class World;

// The settings the player chose in the menu, as the engine's services take them: the graphics level
// ("Graphics" 0 low, 1 high) and the sound volume. Applied by the menu when they change and by every
// level as it starts, so a game started straight into a level (--level N) looks and sounds as the player
// left it.
struct StoredSettings {
    // Low: no full-screen image effects and every mesh at medium detail; high: effects, detail by distance.
    static void applyQuality(World& world, int quality);
    // The stored graphics level (a value other than 0 or 1 changes nothing) and sound volume, if stored.
    static void applyStored(World& world);
};

}  // namespace bc
