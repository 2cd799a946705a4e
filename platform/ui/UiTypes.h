#pragma once

namespace bc {

class TypeRegistry;

// The UI component types, their designer fields and the operations event lists call.
void registerUiTypes(TypeRegistry& registry);

}  // namespace bc
