/*
 * Stores an effect's parameters as a short list searched by name once, then read and written by
 * index.
 */
#include "platform/render/ImageEffect.h"

namespace bc {

int ImageEffect::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int ImageEffect::addParameter(std::string_view name, float value) {
    // A name already present keeps its current value; `value` applies only to a new entry.
    const int found = parameterIndex(name);
    if (found >= 0) return found;
    parameters.push_back(ImageEffectParameter{std::string(name), value});
    return static_cast<int>(parameters.size() - 1);
}

void ImageEffect::setParameter(int index, float value) {
    // The sign is tested before the cast, since -1 would become a huge unsigned index.
    if (index >= 0 && static_cast<std::size_t>(index) < parameters.size())
        parameters[static_cast<std::size_t>(index)].value = value;
}

float ImageEffect::parameter(int index, float fallback) const {
    if (index < 0 || static_cast<std::size_t>(index) >= parameters.size()) return fallback;
    return parameters[static_cast<std::size_t>(index)].value;
}

}  // namespace bc
