#pragma once

namespace bc {

class TypeRegistry;

// The animation module's component types, their designer fields and the operations event lists call:
// Animator (graph, speed, applyRootMotion; Play, SetTrigger, ResetTrigger, SetSpeed) and LegacyAnimation
// (clips, clip, playAutomatically; Play, Stop).
void registerAnimationTypes(TypeRegistry& registry);

}  // namespace bc
