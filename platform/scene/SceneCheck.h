#pragma once
#include <optional>
#include <string>

namespace bc {

class Component;

// A rule about one built component in its hierarchy, for what a file-by-file check cannot see: a reference
// whose object lacks the component it needs, a flag that nothing below the object backs. The scene
// validator runs the rules of every component of each scene it builds and of each template (see
// SceneFaults); a fault is a line a designer reads. The game still loads such a scene: the operation that
// needs the missing piece does nothing. Template objects are never active: look through inactive ones.
using SceneCheck = std::optional<std::string> (*)(const Component& component);

}  // namespace bc
