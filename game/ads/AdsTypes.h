#pragma once

namespace bc {

class TypeRegistry;

// The ads and analytics components.
void registerAdsTypes(TypeRegistry& registry);

}  // namespace bc
