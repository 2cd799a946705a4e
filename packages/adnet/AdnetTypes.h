#pragma once

namespace bc {

class TypeRegistry;

// The ad networks' component types (the test ad screen).
void registerAdnetTypes(TypeRegistry& registry);

}  // namespace bc
