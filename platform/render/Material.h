#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/MaterialProperty.h"
#include "platform/render/PropertyNames.h"
#include "platform/scene/Color.h"

namespace bc {

// How a surface is drawn: a shader by name, a colour, and float and texture properties. Properties are
// set and read by id (`int glow = material.propertyId("glow")` once, then `setFloat(glow, v)` per frame);
// ids come from the library's table, so one id serves every material of that library.
class Material {
  public:
    // A material outside any library gets a table of its own.
    explicit Material(std::string name = "Material", std::string shader = "Standard",
                      std::shared_ptr<PropertyNames> names = nullptr);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void setShader(std::string shader) { shader_ = std::move(shader); }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }

    // The id of a property name, made on first use; -1 only for an empty name.
    int propertyId(std::string_view name) const;
    std::string_view propertyName(int id) const;

    // Ids below 0 change nothing and read as absent.
    void setFloat(int id, float value);
    float getFloat(int id, float fallback = 0.f) const;
    bool hasFloat(int id) const;
    void setTexture(int id, std::string texture);
    // Empty when the material has no such texture.
    const std::string& getTexture(int id) const;
    bool hasTexture(int id) const;

    std::span<const MaterialFloat> floats() const { return floats_; }
    std::span<const MaterialTexture> textures() const { return textures_; }

    // A copy for one object's changes ("Glass (Instance)"); the original stays as it is.
    std::unique_ptr<Material> makeInstance() const;
    bool isInstance() const { return instance_; }

  private:
    std::string name_;
    std::string shader_;
    Color color_{1.f, 1.f, 1.f, 1.f};
    std::vector<MaterialFloat> floats_;
    std::vector<MaterialTexture> textures_;
    std::shared_ptr<PropertyNames> names_;
    bool instance_ = false;
};

}  // namespace bc
