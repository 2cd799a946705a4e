#pragma once

namespace bc {

class TypeRegistry;

// The lock mini-game package: its container and the four games.
void registerLockGameTypes(TypeRegistry& registry);

}  // namespace bc
