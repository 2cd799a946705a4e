/*
 * Keeps a material's floats and textures in small lists keyed by property id. Names become ids
 * through a PropertyNames table that materials can share, so an id is meaningful only with the
 * table it came from.
 */
#include "platform/render/Material.h"

namespace bc {

namespace {
// Templated so that const and mutable lists each yield the matching pointer type. The pointer
// lasts only until the list next grows.
template <class V>
auto findId(V& list, int id) -> decltype(list.data()) {
    for (auto& p : list)
        if (p.id == id) return &p;
    return nullptr;
}
}  // namespace

Material::Material(std::string name, std::string shader, std::shared_ptr<PropertyNames> names)
    : name_(std::move(name)),
      shader_(std::move(shader)),
      names_(names ? std::move(names) : std::make_shared<PropertyNames>()) {}

int Material::propertyId(std::string_view name) const {
    // An empty name gives -1, which the setters ignore.
    return name.empty() ? -1 : names_->id(name);
}

std::string_view Material::propertyName(int id) const {
    return names_->name(id);
}

void Material::setFloat(int id, float value) {
    if (id < 0) return;
    if (MaterialFloat* p = findId(floats_, id))
        p->value = value;
    else
        floats_.push_back(MaterialFloat{id, value});
}

float Material::getFloat(int id, float fallback) const {
    const MaterialFloat* p = findId(floats_, id);
    return p ? p->value : fallback;
}

bool Material::hasFloat(int id) const {
    return findId(floats_, id) != nullptr;
}

void Material::setTexture(int id, std::string texture) {
    if (id < 0) return;
    if (MaterialTexture* p = findId(textures_, id))
        p->texture = std::move(texture);
    else
        textures_.push_back(MaterialTexture{id, std::move(texture)});
}

const std::string& Material::getTexture(int id) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    const MaterialTexture* p = findId(textures_, id);
    return p ? p->texture : none;
}

bool Material::hasTexture(int id) const {
    return findId(textures_, id) != nullptr;
}

std::unique_ptr<Material> Material::makeInstance() const {
    // The copy shares the names table, so ids already looked up work on it too.
    auto copy = std::make_unique<Material>(*this);
    // An instance of an instance does not gain a second suffix.
    if (!instance_) copy->name_ += " (Instance)";
    copy->instance_ = true;
    return copy;
}

}  // namespace bc
